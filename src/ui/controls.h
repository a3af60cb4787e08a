// Every control of the layer, for the .cpp files that create controls. Headers that only hold
// pointers include ui/forward.h instead.
#pragma once

#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/control.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/timer.h"
#include "ui/win_color.h"
