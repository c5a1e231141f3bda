// A framework header that hands its includer the platform.
#pragma once
#include "platform/display.h"
