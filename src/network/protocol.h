#ifndef PROTOCOL_H
#define PROTOCOL_H

// The message protocol that every program of the system speaks: one message
// is one frame of a 28-byte little-endian header (size, type, flags, the
// remote client's descriptor and five counts) followed by the message's
// values grouped by width and its byte arrays (see protocol-codec.h).
// BaseProtocol writes and checks the frame once; a message class only puts
// its fields into the five lists (FillArrays) and takes them back
// (FillVariables). Each class keeps its fixed numbers of one width together
// in an anonymous union with an array over them (value1bits, value4bits,
// value8bits), so a group is copied to and from its list in declaration
// order; floats and doubles travel as their bit patterns.
//
// Reading follows one rule unless a class says otherwise: a group is filled
// from the start of its list, as many fields as the list holds and the group
// has; fields beyond the received values keep their value, surplus values
// are ignored, a flag is true for any non-zero byte, and the i-th string
// field is read from array i when that array arrived.
//
// The classes are declared by group, and this header includes every group:
//   protocol-base.h    type IDs, the frame codec BaseProtocol, registration
//   protocol-status.h  status, settings and print messages
//   protocol-files.h   file-system messages
//   protocol-lists.h   connection, queue, task-list and camera messages

#include "protocol-base.h"
#include "protocol-status.h"
#include "protocol-files.h"
#include "protocol-lists.h"

#endif // PROTOCOL_H
