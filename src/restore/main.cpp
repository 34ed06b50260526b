// KWQRestore: resets the printer to its factory state with a progress
// screen, then hands the screen back to the user interface; see restore.h.

#include "restore.h"

int main(int argc, char *argv[])
{
    return kwqrestore::restoreMain(argc, argv);
}
