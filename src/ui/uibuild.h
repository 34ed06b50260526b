#ifndef UIBUILD_H
#define UIBUILD_H

// The build value: which of the two screen builds this process draws.
// Portrait draws a 1024 x 600 canvas unrotated; Default draws a 600 x 1024
// canvas turned onto the same panel. It is fixed before the screen is laid
// out; toolkit tests set it per case.

enum class UiBuild { Portrait, Default };

// The build of this process; Default unless set.
UiBuild uiBuild();
// Fix the build (before the screen is laid out).
void setUiBuild(UiBuild build);
inline bool uiIsPortrait() { return uiBuild() == UiBuild::Portrait; }

#endif // UIBUILD_H
