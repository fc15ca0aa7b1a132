// Headers that nearly every unit pulls in; compiled once per target.
#pragma once

#include <wx/wx.h>
#include <wx/glcanvas.h>
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
