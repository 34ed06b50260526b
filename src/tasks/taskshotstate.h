#ifndef KWQ_TASKSHOTSTATE_H
#define KWQ_TASKSHOTSTATE_H

// The outcome of one camera snapshot, as the camera task reports it to the
// screen with the picture.

#include <QMetaType>

enum TaskShotState : int {
    SHOT_NONE = 0,
    SHOT_OK = 1,
    SHOT_SERVER_NOTFOUND = 2,
    SHOT_WGET_ERROR = 3,
    SHOT_FILE_NOTEXIST = 4,
    SHOT_FILE_INVALID = 5,
    SHOT_FILE_OCCUPY = 6,
    SHOT_FILE_RESERROR = 7,
};

Q_DECLARE_METATYPE(TaskShotState)

#endif // KWQ_TASKSHOTSTATE_H
