// The notification area draws nothing of its own: the notification panel is
// painted by the system overlays (paintwidget-draw-system.cpp).

#include "paintwidget.h"
