//Mesh2file
//normal_start_at=0000000104
//index_start_at=0000000137
#declare MESH2OBJ_F=mesh2{
	vertex_vectors{
		3,
		<0.0,0.0,0.0>,<1.0,0.0,0.0>,<0.0,1.0,0.0>,
	}
	normal_vectors{
		1,
		<0,0,1>,
	}
	face_indices{
		1,
		<0,1,2>,
	}
}
