#declare M = mesh2 { vertex_vectors { 3, <0,0,0>, <1,0,0>, <0,1,0> } normal_vectors { 1, <0,0,1> } uv_vectors { 1, <0,0> } face_indices { 1, <0,1,2>, 0 } }
