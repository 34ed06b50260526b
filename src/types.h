#ifndef TYPES_H
#define TYPES_H

#include <QString>

#endif // TYPES_H
