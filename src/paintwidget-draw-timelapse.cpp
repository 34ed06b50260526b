// The time-lapse viewer is painted with the dashboard (paintwidget-draw-print.cpp).

#include "paintwidget.h"
