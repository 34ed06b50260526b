#ifndef MODESIGNALS_H
#define MODESIGNALS_H

// The battery watch mode handed from a monitor that may not run (a second
// instance) to the one that runs: SIGUSR1 asks it to watch, SIGUSR2 not to.
// The running monitor's handler writes one byte per signal into a socket
// pair, whose reading end its worker watches with a QSocketNotifier, so
// nothing but that write happens inside the handler.

#include <QList>
#include <QtGlobal>

namespace ModeSignals {

enum Mode { NONE = -1, NO_WATCH = 0, WATCH = 1 };

// Create the socket pair and set the handlers of SIGUSR1 and SIGUSR2.
// Called before the single-instance guard, so that a monitor starting
// beside this one can never end it with the signals' default action.
bool install();
// The reading end of the socket pair; -1 before install().
int readDescriptor();
// Read every byte waiting; the mode of the last signal, or NONE.
Mode takeLastMode();
// Ask each listed process to switch to `mode` (WATCH or NO_WATCH) with kill(2).
void handOver(const QList<qint64> &pids, Mode mode);

} // namespace ModeSignals

#endif // MODESIGNALS_H
