// The time-lapse viewer is laid out with the dashboard (paintwidget-init-print.cpp).

#include "paintwidget.h"
