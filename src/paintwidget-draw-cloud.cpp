// The cloud login page has no painter of its own.

#include "paintwidget.h"
