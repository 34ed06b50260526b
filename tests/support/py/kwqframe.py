"""The message frame as the daemons and the screen speak it, written from
the format description with the standard library only, so that the C++
codec is checked against an independent reader and writer.

A frame is little-endian and unpadded: int32 size (frame length - 4), int32
type ID, uint8 valid, uint8 server flag, int64 descriptor, five uint16
counts (1-, 2-, 4-, 8-byte values and byte arrays), the values by width,
then each byte array as an int32 length and its bytes. Strings are byte
arrays of UTF-16LE code units without a terminator.

Values are kept as raw unsigned integers of their width (so a frame
re-encodes byte for byte); i32/u32/f32/i64/f64 convert.
"""

import struct

HEADER = struct.Struct("<iiBBq5H")
HEADER_BYTES = HEADER.size  # 28

# Type IDs.
QUERY_COMMAND = 1
HOME_INFO = 2
SEND_GCODE_COMMAND = 3
FILE_LIST_QUERY = 4
LOCAL_FILE_LIST_INFO = 5
FILE_DATA_QUERY = 6
LOCAL_FILE_DATA = 7
PRINT_OPERATION_QUERY = 8
PRINT_OPERATION_RESPONSE = 9
SETTING_INFO = 10
POWER_LOSS_INFO = 11
FILE_UPLOAD_START = 12
FILE_UPLOAD_START_RESPONSE = 13
UPLOAD_FILE_DATA = 14
UPLOAD_FILE_DATA_RESPONSE = 15
CONNECTION_RESPONSE = 16
UPDATE_VERSION_DATA = 17
UPLOAD_QUEUE_DATA = 18
TEMP_TASK_LIST_INFO = 19
FILE_DELETE_QUERY = 20
FILE_DELETE_RESULT = 21
DIRECTORY_ADD_QUERY = 22
DIRECTORY_ADD_RESULT = 23
FILE_SYSTEM_REFRESH = 24
FILE_RENAME_QUERY = 25
FILE_RENAME_RESULT = 26
FILE_COPY_MOVE_QUERY = 27
FILE_COPY_MOVE_RESULT = 28
TIME_SYNC_DATA = 29
UPLOAD_QUEUE_QUERY = 30
UPLOAD_QUEUE_INFO = 32
SUMMARY_TASK_LIST_QUERY = 33
SUMMARY_TASK_LIST_INFO = 35
CAMERA_INFO = 36
MACHINE_BIND_COMMAND = 38
MACHINE_BIND_INFO = 39

# Result codes.
OPERATE_FAILED = 12
ADD_DIR_OK, ADD_DIR_EXIST, ADD_DIR_FAILED = 0, 1, 2
RENAME_FILE_OK, RENAME_FILE_EXIST, RENAME_FILE_FAILED = 0, 1, 2
CONNECTIO_EXCEEDMAXNUM = 2
START_OK, START_BUSY, START_ERROR, START_DISKFULL, START_FILE_CREATEERROR = 0, 1, 2, 3, 4
(UPLOADFILE_ERROR, UPLOADFILE_OK, UPLOADFILE_COMPLETE, UPLOADFILE_FILE_OPENERROR, UPLOADFILE_FILE_WRITEERROR,
 UPLOADFILE_FILE_SEEKERROR, UPLOADFILE_FILE_BUFIDERROR, UPLOADFILE_FILE_OVERFLOW) = range(8)
UPLOAD_PREPARE, UPLOAD_RUN, UPLOAD_COMPLETED, UPLOAD_ERROR = 0, 1, 2, 3


def u32(value):
    return value & 0xFFFFFFFF


def i32(raw):
    return struct.unpack("<i", struct.pack("<I", raw & 0xFFFFFFFF))[0]


def f32(raw):
    return struct.unpack("<f", struct.pack("<I", raw & 0xFFFFFFFF))[0]


def f32bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def u64(value):
    return value & 0xFFFFFFFFFFFFFFFF


def i64(raw):
    return struct.unpack("<q", struct.pack("<Q", raw & 0xFFFFFFFFFFFFFFFF))[0]


def f64(raw):
    return struct.unpack("<d", struct.pack("<Q", raw & 0xFFFFFFFFFFFFFFFF))[0]


def f64bits(value):
    return struct.unpack("<Q", struct.pack("<d", value))[0]


def text(value):
    """A string's byte array."""
    return value.encode("utf-16-le")


def untext(array):
    return array.decode("utf-16-le", errors="surrogatepass")


class Frame:
    def __init__(self, type_id, valid=True, server=False, descriptor=-1,
                 v1=(), v2=(), v4=(), v8=(), arrays=()):
        self.type_id = type_id
        self.valid = bool(valid)
        self.server = bool(server)
        self.descriptor = descriptor
        self.v1 = list(v1)
        self.v2 = list(v2)
        self.v4 = [u32(v) for v in v4]
        self.v8 = [u64(v) for v in v8]
        self.arrays = [bytes(a) for a in arrays]

    def encode(self):
        body = b"".join(struct.pack("<B", v) for v in self.v1)
        body += b"".join(struct.pack("<H", v) for v in self.v2)
        body += b"".join(struct.pack("<I", v) for v in self.v4)
        body += b"".join(struct.pack("<Q", v) for v in self.v8)
        body += b"".join(struct.pack("<i", len(a)) + a for a in self.arrays)
        head = HEADER.pack(HEADER_BYTES - 4 + len(body), self.type_id, int(self.valid), int(self.server),
                           self.descriptor, len(self.v1), len(self.v2), len(self.v4), len(self.v8),
                           len(self.arrays))
        return head + body

    @staticmethod
    def decode(data):
        """Read one whole frame; ValueError when it does not hold together."""
        if len(data) < HEADER_BYTES:
            raise ValueError("frame shorter than its header")
        size, type_id, valid, server, descriptor, n1, n2, n4, n8, na = HEADER.unpack_from(data)
        if size + 4 != len(data):
            raise ValueError("size field %d does not match %d bytes" % (size, len(data)))
        at = HEADER_BYTES

        def take(fmt, count):
            nonlocal at
            width = struct.calcsize(fmt)
            if at + width * count > len(data):
                raise ValueError("values run past the frame")
            values = list(struct.unpack_from("<%d%s" % (count, fmt), data, at))
            at += width * count
            return values

        v1, v2, v4, v8 = take("B", n1), take("H", n2), take("I", n4), take("Q", n8)
        arrays = []
        for _ in range(na):
            (length,) = take("i", 1)
            if length < 0 or at + length > len(data):
                raise ValueError("byte array runs past the frame")
            arrays.append(data[at:at + length])
            at += length
        if at != len(data):
            raise ValueError("bytes left after the arrays")
        return Frame(type_id, valid, server, descriptor, v1, v2, v4, v8, arrays)

    def string(self, index):
        return untext(self.arrays[index])

    def strings(self):
        return [untext(a) for a in self.arrays]

    def with_descriptor(self, descriptor):
        return Frame(self.type_id, self.valid, self.server, descriptor, self.v1, self.v2, self.v4, self.v8,
                     self.arrays)

    def with_server(self, server):
        return Frame(self.type_id, self.valid, server, self.descriptor, self.v1, self.v2, self.v4, self.v8,
                     self.arrays)

    def __eq__(self, other):
        return isinstance(other, Frame) and self.encode() == other.encode()

    def __repr__(self):
        return ("Frame(type=%d, valid=%d, server=%d, descriptor=%d, v1=%r, v2=%r, v4=%r, v8=%r, arrays=%r)"
                % (self.type_id, self.valid, self.server, self.descriptor, self.v1, self.v2, self.v4, self.v8,
                   self.arrays))


class FrameCutter:
    """Cut whole frames from a byte stream, as they arrive."""

    def __init__(self):
        self.buffer = b""

    def feed(self, data):
        self.buffer += data
        frames = []
        while len(self.buffer) >= 4:
            (size,) = struct.unpack_from("<i", self.buffer)
            if size < HEADER_BYTES - 4:
                raise ValueError("stream out of step: size %d" % size)
            if len(self.buffer) < size + 4:
                break
            raw, self.buffer = self.buffer[:size + 4], self.buffer[size + 4:]
            frames.append((Frame.decode(raw), raw))
        return frames


def raw_header(size, type_id, descriptor=-1):
    """A bare header with any size field, for frames that lie about it."""
    return HEADER.pack(size, type_id, 1, 0, descriptor, 0, 0, 0, 0, 0)


# ---------------------------------------------------------------------------
# Requests
# ---------------------------------------------------------------------------

def query(command, descriptor=-1):
    return Frame(QUERY_COMMAND, descriptor=descriptor, arrays=[text(command)])


def upload_start(name, file_size, data_size, descriptor=-1):
    return Frame(FILE_UPLOAD_START, descriptor=descriptor, v8=[file_size, data_size], arrays=[text(name)])


def upload_piece(buf_id, data, declared=None, descriptor=-1):
    """An UploadFileData (14); declared is bufLength when it is not len(data)."""
    return Frame(UPLOAD_FILE_DATA, descriptor=descriptor,
                 v4=[buf_id, len(data) if declared is None else declared], arrays=[data])


def send_gcode(lines, descriptor=-1):
    return Frame(SEND_GCODE_COMMAND, descriptor=descriptor, arrays=[text(line) for line in lines])


def file_list_query(directory, index=0, count=-1, usb=0):
    return Frame(FILE_LIST_QUERY, v4=[u32(usb), u32(index), u32(count)], arrays=[text(directory)])


def file_data_query(name, offset, buf_id=0, task_id=0):
    return Frame(FILE_DATA_QUERY, v4=[u32(buf_id)], v8=[u64(task_id), u64(offset)], arrays=[text(name)])


def print_operation_query(operate, name="", descriptor=-1):
    return Frame(PRINT_OPERATION_QUERY, descriptor=descriptor, v1=[operate], arrays=[text(name)])


def file_delete_query(current_dir, names):
    return Frame(FILE_DELETE_QUERY, arrays=[text(current_dir)] + [text(n) for n in names])


def directory_add_query(current_dir, new_name, usb=0):
    return Frame(DIRECTORY_ADD_QUERY, v4=[u32(usb)], arrays=[text(current_dir), text(new_name)])


def file_rename_query(source, new_name):
    return Frame(FILE_RENAME_QUERY, arrays=[text(source), text(new_name)])


def file_copy_move_query(copy, target_dir, names):
    return Frame(FILE_COPY_MOVE_QUERY, v1=[1 if copy else 0], arrays=[text(target_dir)] + [text(n) for n in names])


def upload_queue_query(index, size, descriptor=-1):
    return Frame(UPLOAD_QUEUE_QUERY, descriptor=descriptor, v4=[u32(index), u32(size)])


def upload_report(task_id, state, file_size, data_size, send_bytes, speed=0.0, file_name="", data_name=""):
    """An UploadQueueData (18), as the upload daemon reports an upload to
    the screen."""
    return Frame(UPLOAD_QUEUE_DATA, v4=[u32(state)],
                 v8=[u64(task_id), u64(file_size), u64(data_size), u64(send_bytes), f64bits(speed)],
                 arrays=[text(file_name), text(data_name)])


def summary_query(index, size, keyword="", changed_hash="", changed_tag="", descriptor=-1):
    return Frame(SUMMARY_TASK_LIST_QUERY, descriptor=descriptor, v4=[u32(index), u32(size)],
                 arrays=[text(keyword), text(changed_hash), text(changed_tag)])


# ---------------------------------------------------------------------------
# Answers of the screen, in each class's own layout
# ---------------------------------------------------------------------------

def home_info(descriptor=-1, server=False, valid=True, flags=None, values4=None, values8=None,
              strings=("", "", "")):
    """22 flags, 27 four-byte values, 4 eight-byte values, 3 strings."""
    return Frame(HOME_INFO, valid, server, descriptor, v1=flags or [0] * 22, v4=values4 or [0] * 27,
                 v8=values8 or [0] * 4, arrays=[text(s) for s in strings])


def setting_info(descriptor=-1, server=False, valid=True, flags=None, values4=None, values8=None,
                 strings=None):
    """4 flags, 3 four-byte values, 2 eight-byte values, 14 strings."""
    return Frame(SETTING_INFO, valid, server, descriptor, v1=flags or [0] * 4, v4=values4 or [0] * 3,
                 v8=values8 or [0] * 2, arrays=[text(s) for s in (strings or [""] * 14)])


def power_loss_info(descriptor=-1, server=False, valid=True, values4=None, values8=None, strings=("", "", "")):
    """4 four-byte values, 17 eight-byte values, 3 strings."""
    return Frame(POWER_LOSS_INFO, valid, server, descriptor, v4=values4 or [0] * 4, v8=values8 or [0] * 17,
                 arrays=[text(s) for s in strings])


def print_operation_response(result, descriptor=-1, server=False, valid=True):
    return Frame(PRINT_OPERATION_RESPONSE, valid, server, descriptor, v1=[result])


def camera_info(descriptor=-1, server=False, valid=True, state=0, port=0, paths=(), strings=None):
    """Page counts (0, 3, 0, 6), state, item count, port; 6 strings, then paths."""
    fixed = [0, 3, 0, 6, state, len(paths), port]
    return Frame(CAMERA_INFO, valid, server, descriptor, v4=fixed,
                 arrays=[text(s) for s in (strings or [""] * 6)] + [text(p) for p in paths])


def upload_queue_info(descriptor=-1, server=False, valid=True, queue_index=0, total=0, items=()):
    """items: (five 4-byte values, six 8-byte values, four strings) each."""
    v4 = [0, 3, 0, 0, queue_index, len(items), total]
    v8, arrays = [], []
    for values4, values8, strings in items:
        v4 += values4
        v8 += values8
        arrays += [text(s) for s in strings]
    return Frame(UPLOAD_QUEUE_INFO, valid, server, descriptor, v4=v4, v8=v8, arrays=arrays)


def summary_info(descriptor=-1, server=False, valid=True, fixed4=None, fixed8=(0, 0), keyword="", items=()):
    """Page counts (0, 13, 2, 1), 13 fixed 4-byte values, 2 fixed 8-byte
    values and the keyword, then items of (9, 6, 4)."""
    v4 = [0, 13, 2, 1] + list(fixed4 or [0] * 13)
    v8 = list(fixed8)
    arrays = [text(keyword)]
    for values4, values8, strings in items:
        v4 += values4
        v8 += values8
        arrays += [text(s) for s in strings]
    return Frame(SUMMARY_TASK_LIST_INFO, valid, server, descriptor, v4=v4, v8=v8, arrays=arrays)


# ---------------------------------------------------------------------------
# Answers of the server's own
# ---------------------------------------------------------------------------

class FileList:
    """A LocalFileListInfo (5): entry lists and three statistics runs."""

    def __init__(self, frame):
        self.frame = frame
        self.dirs = [bool(v) for v in frame.v1]
        self.sizes = [i64(v) for v in frame.v8]
        half = len(frame.arrays) // 2
        self.names = [untext(a) for a in frame.arrays[:half]]
        self.times = [untext(a) for a in frame.arrays[half:]]
        runs = len(frame.v4) // 3
        self.print_times = [f32(v) for v in frame.v4[:runs]]
        self.filament1 = [f32(v) for v in frame.v4[runs:2 * runs]]
        self.filament2 = [f32(v) for v in frame.v4[2 * runs:]]


class FileData:
    """A LocalFileData (7)."""

    def __init__(self, frame):
        self.frame = frame
        self.buf_id, self.length = (i32(v) for v in frame.v4[:2])
        self.task_id, self.file_size = (i64(v) for v in frame.v8[:2])
        self.data = frame.arrays[0] if frame.arrays else b""


class TempTaskList:
    """A TempTaskListInfo (19): task i at v4[4i:4i+4], v8[17i:17i+17],
    arrays[2i:2i+2]."""

    def __init__(self, frame):
        self.frame = frame
        count = min(len(frame.v4) // 4, len(frame.v8) // 17, len(frame.arrays) // 2)
        self.tasks = []
        for i in range(count):
            self.tasks.append({
                "values4": [i32(v) for v in frame.v4[4 * i:4 * i + 4]],
                "values8": frame.v8[17 * i:17 * i + 17],
                "fileName": untext(frame.arrays[2 * i]),
                "sourceFileName": untext(frame.arrays[2 * i + 1]),
            })


class UploadStartAnswer:
    """A FileUploadStartResponse (13)."""

    def __init__(self, frame):
        self.frame = frame
        self.result = i32(frame.v4[0]) if frame.v4 else None
        self.file_size, self.data_size = (i64(v) for v in frame.v8[:2])
        self.target = untext(frame.arrays[0]) if frame.arrays else ""


class PieceAnswer:
    """An UploadFileDataResponse (15)."""

    def __init__(self, frame):
        self.frame = frame
        self.result, self.last_buf_id = (i32(v) for v in frame.v4[:2])


class UploadReport:
    """An UploadQueueData (18), as the upload daemon reports to the screen."""

    def __init__(self, frame):
        self.frame = frame
        self.state = i32(frame.v4[0])
        self.task_id, self.file_size, self.data_size, self.send_bytes = (i64(v) for v in frame.v8[:4])
        self.speed = f64(frame.v8[4])
        self.file_name, self.data_name = (untext(a) for a in frame.arrays[:2])
