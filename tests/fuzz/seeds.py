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

index = (b"[CURRENT VERSION]\r\nCHECK=4834\r\nAPPMAJOR=1\r\nAPPMINOR=2\r\nAPPREVISION=4\r\n"
         b"FILE=https://tremora.example/QORVA_2010_124.zip\r\nSIZE=2048\r\nCONTROL=\r\nDATE=15/03/2011\r\n"
         b"FIRMA=" + b"0f" * 64 + b"\r\n[INF/C]\r\nCorrecciones del modelo\r\n\r\nNuevas listas\r\n"
         b"[INF/E]\r\nEreduaren zuzenketak\r\n")
put("update_index", "indice.iav", index)
put("update_index", "lf.iav", index.replace(b"\r\n", b"\n"))

# The first byte picks the road: even, the rest is VERSION.DAT's line and the list; odd, a whole archive.
package_list = (b"A00001.DAT | QORVA_2010 | | X\r\nA00002.DAT | libZH61510_GDLL.so | LIB\r\n"
                b"A00003.DAT | pagina.htm | AYUDA\\NUEVA\r\n")
put("update_package", "lista", b"\x00" + b"1.2.4\r\n" + package_list)
put("update_package", "archivo", b"\x01" + archive([("A00000.DAT", package_list), ("VERSION.DAT", b"1.2.4\r\n"),
                                                    ("A00001.DAT", b"programa 1.2.4"), ("A00002.DAT", b"lib"),
                                                    ("A00003.DAT", b"<p>ayuda</p>")], zipfile.ZIP_DEFLATED))

form_index = b"A00001.DAT | M349.SVG | HOJAS\r\nA00002.DAT | M349_2.SVG | HOJAS/DOS\r\n"
put("form_package", "indice", b"\x00" + form_index)
put("form_package", "archivo", b"\x01" + archive([("A00000.DAT", form_index), ("A00001.DAT", b"<svg/>"),
                                                  ("A00002.DAT", b"<svg/>")], zipfile.ZIP_STORED))

# The viewer: the first byte picks the road (0 a diskette data file, 1 an online entry, 2 a whole
# online archive, packed without its password: refused, but its declaration is read first).
here = os.path.dirname(os.path.abspath(__file__))
lectura = os.path.join(here, "..", "print-module", "lectura")
for case in ("centimo", "rectificacion"):
    with open(os.path.join(lectura, case, "datos.txt"), "rb") as f:
        data = f.read()
    put("viewer", case + ".txt", b"\x00" + data)
    lines = [line for line in data.split(b"\r\n") if line.strip()]
    entry = b'<?xml version="1.0" encoding="ISO-8859-1"?>\r\n<DECLARACIONES>\r\n'
    for n, line in enumerate(lines, 1):
        text = line.replace(b"&", b"&amp;").replace(b"<", b"&lt;").replace(b">", b"&gt;")
        entry += b'<SUBREG N="%d">' % n + text + b"</SUBREG>\r\n"
    entry += b"</DECLARACIONES>\r\n"
    put("viewer", case + ".xml", b"\x01" + entry)
    put("viewer", case + ".349", b"\x02" + archive([("M349.XML", entry)], zipfile.ZIP_DEFLATED))

# The print module's data file: the first byte picks its characters (0 Windows-1252, 1 code page 850).
for case in ("centimo", "rectificacion", "intracomunitario"):
    with open(os.path.join(lectura, case, "datos.txt"), "rb") as f:
        put("print_data", case, b"\x00" + f.read())
put("print_data", "oem", b"\x01" + open(os.path.join(lectura, "centimo", "datos.txt"), "rb").read())
