"""Pictures as rows of RGB pixels: PNG files read without any library, and
the comparisons the browser tests make."""
import struct
import zlib


def read_png(data):
    """(width, height, pixels) of an 8-bit RGB or RGBA, non-interlaced PNG;
    pixels is a list of (r, g, b) tuples, row after row."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG file')
    at = 8
    idat = b''
    width = height = colour_type = None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour_type, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour_type not in (2, 6) or interlace != 0:
                raise ValueError('unsupported PNG: depth %d, colour type %d' % (depth, colour_type))
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 0xFF
        rows.append(line)
        previous = line
    pixels = []
    for line in rows:
        for x in range(width):
            pixels.append(tuple(line[x * channels:x * channels + 3]))
    return width, height, pixels


def differing_pixels(a, b):
    """How many pixels of two pictures of the same size differ."""
    if (a[0], a[1]) != (b[0], b[1]):
        raise ValueError('sizes differ: %dx%d and %dx%d' % (a[0], a[1], b[0], b[1]))
    return sum(1 for p, q in zip(a[2], b[2]) if p != q)
