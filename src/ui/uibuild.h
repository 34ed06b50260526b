#ifndef KWQ_UIBUILD_H
#define KWQ_UIBUILD_H

// The build value: which of the two screen layouts this program paints.
// The portrait build paints a 1024 x 600 canvas unrotated; the default
// build paints a 600 x 1024 canvas turned onto the same panel. Everything
// in the toolkit that differs by build reads this one process-wide value,
// which is fixed before the screen is laid out (tests set it per case).

enum class UiBuild { Portrait, Default };

// The build of this process; Default unless set.
UiBuild uiBuild();
// Fix the build; call before the screen is laid out.
void setUiBuild(UiBuild build);

inline bool uiIsPortrait() { return uiBuild() == UiBuild::Portrait; }

#endif // KWQ_UIBUILD_H
