"""Helpers of the upload daemon's tests: a rig with the built KWQFileDaemon,
and a desktop client's upload in numbered pieces, each answer awaited."""

import os
import time

import kwqframe as kf
from kwqserver import DaemonRig

PIECE = 64 * 1024
STORAGE = "/home/root"


def upload_rig(**kwargs):
    return DaemonRig(program="KWQFileDaemon", port_variable="KWQ_UPLOAD_PORT", **kwargs)


def sanitized():
    return bool(os.environ.get("KWQ_SANITIZE"))


def start(client, name, file_size, data_size):
    client.send(kf.upload_start(name, file_size, data_size))
    frame = client.recv_frame(10)
    assert frame is not None and frame.type_id == kf.FILE_UPLOAD_START_RESPONSE, frame
    return kf.UploadStartAnswer(frame)


def send_pieces(client, gcode, data, piece=PIECE, pace=0.0, first_id=1, limit=None):
    """Send the G-code part, then the data part, one piece at a time; stops
    at the first answer that is not OK, or after `limit` pieces. The
    answers as (result, lastBufID)."""
    answers = []
    buf_id = first_id
    for part in (gcode, data):
        for offset in range(0, len(part), piece):
            if limit is not None and len(answers) >= limit:
                return answers
            client.send(kf.upload_piece(buf_id, part[offset:offset + piece]))
            frame = client.recv_frame(20)
            assert frame is not None and frame.type_id == kf.UPLOAD_FILE_DATA_RESPONSE, frame
            answer = kf.PieceAnswer(frame)
            answers.append((answer.result, answer.last_buf_id))
            buf_id += 1
            if answer.result != kf.UPLOADFILE_OK:
                return answers
            if pace:
                time.sleep(pace)
    return answers


def reports(ui):
    """The upload reports the stand-in screen got, with their arrival."""
    return [(r.when, kf.UploadReport(r.frame)) for r in ui.received(kf.UPLOAD_QUEUE_DATA)]


def wait_for_report(ui, state, timeout=10.0):
    """The reports once one of `state` has arrived (or at the time-out)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        seen = reports(ui)
        if any(r.state == state for _, r in seen):
            return seen
        time.sleep(0.02)
    return reports(ui)


def storage_names(rig):
    return sorted(os.listdir(rig.root.path(STORAGE)))
