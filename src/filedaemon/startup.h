#ifndef FILEDAEMON_STARTUP_H
#define FILEDAEMON_STARTUP_H

// The upload daemon's start-up step.

// Remove the temporary files that interrupted uploads left directly in
// LOCAL_STORAGE_ROOT: entries named "*.temp" that are not hidden and not
// folders. Returns how many went.
int removeInterruptedUploads();

#endif // FILEDAEMON_STARTUP_H
