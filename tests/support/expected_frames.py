"""The request frames a tool sends for each of its operations, built from the protocol, for
comparison with what a controller received (frame_controller.FrameController.requests).
"""

import frame_controller as fc

WRITE_BLOCK_BYTES = 13
LAST_WRITE_ADDRESS = 507
MONITOR_BLOCKS = (0x3A, 0x3B, 0x3C)


def block_header(address, count):
    return bytes([address % 256, count, address // 256])


def handshake_frames():
    return [fc.frame(fc.HANDSHAKE)]


def read_frames():
    """Prepare, Prepare, 32 Read blocks of 16 bytes in ascending order."""
    return [fc.frame(fc.PREPARE), fc.frame(fc.PREPARE)] + [
        fc.frame(fc.READ_BLOCK, block_header(address, fc.READ_BLOCK_BYTES))
        for address in range(0, fc.BLOCK_SIZE, fc.READ_BLOCK_BYTES)]


def model_check_frames():
    """Prepare, Prepare, Read block at 0: the module name compared before a write."""
    return [fc.frame(fc.PREPARE), fc.frame(fc.PREPARE),
            fc.frame(fc.READ_BLOCK, block_header(0, fc.READ_BLOCK_BYTES))]


def write_body_frames(block):
    """Prepare, 40 Write blocks covering the block once in ascending order, Commit."""
    frames = [fc.frame(fc.PREPARE)]
    for address in range(0, fc.BLOCK_SIZE, WRITE_BLOCK_BYTES):
        count = min(WRITE_BLOCK_BYTES, fc.BLOCK_SIZE - address)
        frames.append(fc.frame(fc.WRITE_BLOCK, block_header(address, count)
                               + block[address:address + count]))
    frames.append(fc.frame(fc.COMMIT))
    return frames


def write_frames(block):
    """The model check, then the write of the block."""
    return model_check_frames() + write_body_frames(block)


def only_monitor_requests(frames):
    """Whether the frames are nothing but the monitor's block requests, ticks in order, the
    last one perhaps cut short when the monitor stopped (none when it stopped before its
    first tick)."""
    return all(
        request == fc.frame(MONITOR_BLOCKS[i % len(MONITOR_BLOCKS)])
        for i, request in enumerate(frames))
