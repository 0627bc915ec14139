#!/usr/bin/env python3
"""Writes the fuzz targets' seed files into the folder given: one sub-folder per target."""
import io
import os
import sys
import zipfile

root = sys.argv[1]


def put(target, name, data):
    folder = os.path.join(root, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def archive(entries, method):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as z:
        for name, data in entries:
            z.writestr(name, data)
    return buffer.getvalue()


record = b"1349201000000000HEMPRESA DE PRUEBA SL" + b" " * 460 + b"\r\n"
put("zip", "stored.zip", archive([("M349.TXT", record * 3)], zipfile.ZIP_STORED))
put("zip", "deflated.zip", archive([("DATOS/", b""), ("DATOS/M349.XML", b"<SUBREG ORDEN=\"1\">x</SUBREG>\n" * 20)],
                                   zipfile.ZIP_DEFLATED))
