// The camera on its exported path, looking along its front (POV-Ray 3.7).
// The declarations above give its place and turn at t0 (the clock, 0 to 1
// over the animation); paste this in place of a scene's camera.
#declare KsCamLocation = <Camera_Translate_x, Camera_Translate_y, Camera_Translate_z>;
#declare KsCamTurn = <Camera_Rotation_x, Camera_Rotation_y, Camera_Rotation_z>;
#declare KsCamFront = vrotate(x, KsCamTurn);
#declare KsCamSky = vrotate(z, KsCamTurn);
// Without a declared angle: the horizontal angle of a view whose vertical
// angle is the views' default of 35 degrees, as the scene files work it out.
#ifndef (CameraAngle)
	#declare CameraAngle = 360 * atan2(tan(pi * 35 / 360) * image_width / image_height, 1) / pi;
#end
camera {
	perspective
	location KsCamLocation
	look_at KsCamLocation + KsCamFront
	sky KsCamSky
	angle CameraAngle
	right -x*image_width/image_height
}
