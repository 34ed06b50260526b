#pragma once

// What the serial link tells the screen when it cannot go on, in the words
// the screen shows after "Serial error: ". The screen's catalogues translate
// each of them (paintwidget-events-errors.cpp); a port error the system
// describes itself comes as the port's own text. Each stays short enough for
// the message box's one-line title in both builds.
namespace linkerrortext {

constexpr const char BOARD_LOST[] = "Board disconnected";
constexpr const char PORT_NOT_FOUND[] = "Board port not found";
constexpr const char PORT_NOT_OPEN[] = "Cannot open port";
constexpr const char BOARD_SILENT[] = "Board does not answer";
constexpr const char NO_ACKNOWLEDGEMENT[] = "No acknowledgement";
constexpr const char BOARD_RESTARTED[] = "Board restarted";

} // namespace linkerrortext
