// The notification area takes no touch of its own: the notification panel
// is touched through the system area (paintwidget-mouseevent-system.cpp).

#include "paintwidget.h"
