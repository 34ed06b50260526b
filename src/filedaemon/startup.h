#ifndef FILEDAEMON_STARTUP_H
#define FILEDAEMON_STARTUP_H

// The upload daemon's start-up step.

#include "filedaemon/uploadfiles.h"

// Finish what interrupted uploads left directly in LOCAL_STORAGE_ROOT: a
// committed pair is put in place, every other temporary of the daemon
// removed (uploadfiles::recoverFolder). Files of every other name stay,
// whatever they are called.
uploadfiles::Recovery recoverInterruptedUploads();

#endif // FILEDAEMON_STARTUP_H
