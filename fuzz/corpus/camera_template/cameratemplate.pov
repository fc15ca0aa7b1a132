// The camera on its exported path, looking at the anchor (POV-Ray 3.7).
// The declarations above give its place, turn and anchor at t0 (the clock,
// 0 to 1 over the animation); paste this in place of a scene's camera.
#declare KsCamLocation = <Camera_Translate_x, Camera_Translate_y, Camera_Translate_z>;
#declare KsCamTurn = <Camera_Rotation_x, Camera_Rotation_y, Camera_Rotation_z>;
#declare KsCamFront = vrotate(x, KsCamTurn);
#declare KsCamSky = vrotate(z, KsCamTurn);
#declare KsCamLookAt = <Anchor_Translate_x, Anchor_Translate_y, Anchor_Translate_z>;
// A camera standing on its anchor looks along its front.
#if (vlength(KsCamLookAt - KsCamLocation) < 1e-6)
	#declare KsCamLookAt = KsCamLocation + KsCamFront;
#end
// Without a declared angle: the horizontal angle of a view whose vertical
// angle is the views' default of 35 degrees, as the scene files work it out.
#ifndef (CameraAngle)
	#declare CameraAngle = 360 * atan2(tan(pi * 35 / 360) * image_width / image_height, 1) / pi;
#end
camera {
	perspective
	location KsCamLocation
	look_at KsCamLookAt
	sky KsCamSky
	angle CameraAngle
	right -x*image_width/image_height
}
