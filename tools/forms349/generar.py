#!/usr/bin/env python3
"""Writes the print definitions of document 349 (rows of the read database) and the pictures of
its pages (SVG, A4 in twips, Castilian and Basque) from one table of fields, so that every box
drawn on a form and every field the engine prints come from the same place. The emblem is read
from the program's one drawing (lib/helpers/emblema.svg). Run from the repository's root:
    python3 tools/forms349/generar.py
"""
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ROWS = os.path.join(ROOT, 'data', 'read-db', 'rows')
WMF = os.path.join(ROOT, 'app', 'print-module', '_WMF')
ANCHO, ALTO = 11906, 16838
CARACTER = 96          # twips of one character of the 8-point fixed-pitch font
ALTO_CAJA = 280

# One field: counter, left, top, characters, alignment ("I" left, "D" right, "C" centre),
# type ("TXT", or "BMP" for a symbol picture), Castilian label, Basque label.
def f(contador, x, y, num, etiqueta_c, etiqueta_e, alin='I', tipo='TXT'):
    return dict(contador=contador, x=x, y=y, num=num, alin=alin, tipo=tipo, c=etiqueta_c, e=etiqueta_e)

MARCAS_DEC = [
    f(403, 8900, 2350, 1, 'Ejemplar para el interesado', 'Interesdunarentzako alea', 'C'),
    f(402, 8900, 2750, 1, 'Ejemplar para la Administración', 'Administrazioarentzako alea', 'C'),
]
SOPORTE_DEC = [
    f(404, 900, 12700, 1, 'Individual', 'Banakoa', 'C'),
    f(405, 2900, 12700, 1, 'Colectivo: presentador', 'Taldekakoa: aurkezlea', 'C'),
    f(406, 5900, 12700, 1, 'Colectivo: declarante', 'Taldekakoa: aitorlea', 'C'),
    f(408, 8900, 12700, 1, 'Disco', 'Diskoa', 'C'),
    f(407, 900, 13250, 1, 'Cinta', 'Zinta', 'C'),
    f(409, 2900, 13250, 1, 'Impreso', 'Inprimakia', 'C'),
]
FIRMA_DEC = [
    f(411, 900, 14150, 60, 'Lugar y fecha', 'Lekua eta data'),
    f(410, 900, 14750, 40, 'Firma: nombre', 'Sinadura: izena'),
    f(413, 7800, 14750, 13, 'Sello electrónico', 'Zigilu elektronikoa'),
    f(414, 900, 15500, 40, 'Versión del programa', 'Programaren bertsioa'),
]

# The declarant's address and contact, where the declaration's cover pages print them.
DOMICILIO_DEC = [
    f(212, 900, 4650, 2, 'Siglas', 'Siglak'),
    f(213, 1500, 4650, 20, 'Vía pública', 'Bide publikoa'),
    f(214, 3700, 4650, 5, 'Número', 'Zenbakia'),
    f(215, 4400, 4650, 2, 'Letra', 'Letra'),
    f(216, 5000, 4650, 2, 'Escalera', 'Eskailera'),
    f(217, 5800, 4650, 2, 'Piso', 'Solairua'),
    f(218, 6500, 4650, 2, 'Puerta', 'Atea'),
]
LOCALIDAD_DEC = [
    f(222, 2000, 5350, 20, 'Municipio', 'Udalerria'),
    f(221, 4300, 5350, 15, 'Provincia', 'Probintzia'),
    f(220, 6000, 5350, 9, 'Teléfono', 'Telefonoa'),
    f(106, 900, 6250, 40, 'Persona de contacto', 'Harremanetarako pertsona'),
    f(105, 5300, 6250, 9, 'Teléfono de contacto', 'Harremanetarako telefonoa'),
]

PAGINAS = [
    dict(codigo='34911', orden=1, hoja='1',
         titulo_c='Hoja resumen del presentador', titulo_e='Aurkezlearen laburpen-orria',
         campos=MARCAS_DEC + [
             f(1, 900, 2350, 3, 'Modelo', 'Eredua'),
             f(2, 2300, 2350, 4, 'Ejercicio', 'Ekitaldia'),
             f(412, 4000, 2350, 30, 'Periodo', 'Aldia'),
             f(10, 900, 2950, 13, 'Referencia', 'Erreferentzia'),
             f(401, 4000, 2950, 1, 'Declaración sustitutiva', 'Ordezko aitorpena', 'C'),
             f(415, 6000, 2950, 1, 'Cambio de periodicidad', 'Aldizkakotasun aldaketa', 'C'),
             f(3, 900, 3950, 9, 'NIF del presentador', 'Aurkezlearen IFZ'),
             f(4, 2400, 3950, 40, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
             f(16, 900, 4650, 2, 'Siglas', 'Siglak'),
             f(17, 1500, 4650, 20, 'Vía pública', 'Bide publikoa'),
             f(18, 3700, 4650, 5, 'Número', 'Zenbakia'),
             f(19, 4400, 4650, 2, 'Letra', 'Letra'),
             f(20, 5000, 4650, 2, 'Escalera', 'Eskailera'),
             f(21, 5800, 4650, 2, 'Piso', 'Solairua'),
             f(22, 6500, 4650, 2, 'Puerta', 'Atea'),
             f(33, 900, 5350, 7, 'Código postal', 'Posta-kodea'),
             f(26, 2000, 5350, 20, 'Municipio', 'Udalerria'),
             f(25, 4300, 5350, 15, 'Provincia', 'Probintzia'),
             f(24, 6000, 5350, 9, 'Teléfono', 'Telefonoa'),
             f(6, 900, 6250, 40, 'Persona de contacto', 'Harremanetarako pertsona'),
             f(5, 5300, 6250, 9, 'Teléfono de contacto', 'Harremanetarako telefonoa'),
             f(8, 900, 7150, 9, 'Número total de declarantes', 'Aitorleen guztizko kopurua', 'D'),
             f(9, 4300, 7150, 9, 'Número total de relaciones', 'Zerrenden guztizko kopurua', 'D'),
             f(14, 900, 8050, 9, 'NIF del representante', 'Ordezkariaren IFZ'),
             f(15, 2400, 8050, 40, 'Representante', 'Ordezkaria'),
             f(27, 900, 8750, 40, 'Cargo', 'Kargua'),
             f(28, 5600, 8750, 40, 'Cargo o empleo', 'Kargua edo enplegua'),
         ] + SOPORTE_DEC + FIRMA_DEC),
    dict(codigo='34901', orden=2, hoja='2',
         titulo_c='Declaración recapitulativa: declarante', titulo_e='Laburpen-aitorpena: aitorlea',
         campos=MARCAS_DEC + [
             f(101, 900, 2350, 3, 'Modelo', 'Eredua'),
             f(102, 2300, 2350, 4, 'Ejercicio', 'Ekitaldia'),
             f(412, 4000, 2350, 30, 'Periodo', 'Aldia'),
             f(108, 900, 2950, 2, 'Código de periodo', 'Aldiaren kodea'),
             f(401, 4000, 2950, 1, 'Declaración sustitutiva', 'Ordezko aitorpena', 'C'),
             f(415, 6000, 2950, 1, 'Cambio de periodicidad', 'Aldizkakotasun aldaketa', 'C'),
             f(103, 900, 3950, 9, 'NIF del declarante', 'Aitorlearen IFZ'),
             f(104, 2400, 3950, 40, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
         ] + DOMICILIO_DEC + [f(131, 900, 5350, 7, 'Código postal', 'Posta-kodea')] + LOCALIDAD_DEC + [
             f(109, 900, 7350, 9, 'Número de operadores', 'Eragileen kopurua', 'D'),
             f(110, 4300, 7350, 18, 'Importe de las operaciones', 'Eragiketen zenbatekoa', 'D'),
             f(111, 900, 8050, 9, 'Número de rectificaciones', 'Zuzenketen kopurua', 'D'),
             f(112, 4300, 8050, 18, 'Importe de las rectificaciones', 'Zuzenketen zenbatekoa', 'D'),
             f(210, 900, 9050, 9, 'NIF del representante', 'Ordezkariaren IFZ'),
             f(211, 2400, 9050, 40, 'Representante', 'Ordezkaria'),
             f(121, 900, 9750, 40, 'Cargo', 'Kargua'),
             f(122, 5600, 9750, 40, 'Cargo o empleo', 'Kargua edo enplegua'),
         ] + SOPORTE_DEC + FIRMA_DEC),
    dict(codigo='34902', orden=3, hoja='3',
         titulo_c='Datos de la declaración en símbolos PDF417', titulo_e='Aitorpenaren datuak PDF417 ikurretan',
         campos=[
             f(103, 900, 2350, 9, 'NIF del declarante', 'Aitorlearen IFZ'),
             f(104, 2400, 2350, 40, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
             f(102, 900, 2950, 4, 'Ejercicio', 'Ekitaldia'),
             f(412, 2300, 2950, 30, 'Periodo', 'Aldia'),
             f(413, 7800, 2950, 13, 'Sello electrónico', 'Zigilu elektronikoa'),
         ] + [f(230 + i, 700 + 5400 * ((i - 1) % 2), 3800 + 3000 * ((i - 1) // 2), 1,
                'Símbolo %d' % i, '%d. ikurra' % i, 'I', 'BMP') for i in range(1, 9)]),
    dict(codigo='34904', orden=4, hoja='4',
         titulo_c='Etiqueta de la presentación', titulo_e='Aurkezpenaren etiketa',
         campos=[
             f(508, 900, 2550, 25, 'Tipo de declaración', 'Aitorpen mota'),
             f(509, 4000, 2550, 25, 'Clase', 'Mota'),
             f(503, 7200, 2550, 4, 'Ejercicio', 'Ekitaldia'),
             f(502, 8000, 2550, 30, 'Periodo', 'Aldia'),
             f(504, 900, 3250, 9, 'NIF', 'IFZ'),
             f(505, 2400, 3250, 40, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
             f(506, 900, 3950, 40, 'Persona de contacto', 'Harremanetarako pertsona'),
             f(507, 5300, 3950, 9, 'Teléfono', 'Telefonoa'),
             f(510, 900, 4650, 9, 'Declarantes', 'Aitorleak', 'D'),
             f(511, 2900, 4650, 9, 'Operaciones y rectificaciones', 'Eragiketak eta zuzenketak', 'D'),
             f(512, 6300, 4650, 9, 'Registros', 'Erregistroak', 'D'),
             f(501, 8000, 4650, 13, 'Sello electrónico', 'Zigilu elektronikoa'),
         ]),
    dict(codigo='34903', orden=5, hoja='5',
         titulo_c='Hoja informativa de la presentación por internet', titulo_e='Interneteko aurkezpenaren informazio-orria',
         campos=[
             f(619, 900, 2550, 9, 'NIF', 'IFZ'),
             f(620, 2400, 2550, 40, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
             f(611, 900, 3250, 4, 'Ejercicio', 'Ekitaldia'),
             f(618, 2400, 3250, 30, 'Periodo', 'Aldia'),
             f(623, 7800, 3250, 13, 'Sello electrónico', 'Zigilu elektronikoa'),
             f(627, 900, 3950, 9, 'Número total de declarantes', 'Aitorleen guztizko kopurua', 'D'),
             f(629, 4300, 3950, 9, 'Número total de relaciones', 'Zerrenden guztizko kopurua', 'D'),
             f(614, 900, 5150, 100, 'Fichero para presentar por internet', 'Internet bidez aurkezteko fitxategia'),
             f(621, 900, 5850, 60, 'Fichero (nombre abreviado)', 'Fitxategia (izen laburtua)'),
             f(613, 900, 6550, 10, 'Fecha del fichero', 'Fitxategiaren data'),
             f(615, 2700, 6550, 15, 'Tamaño en bytes', 'Tamaina bytetan', 'D'),
             f(630, 5300, 6550, 20, 'Versión del programa', 'Programaren bertsioa'),
         ]),
    dict(codigo='34921', orden=6, hoja='6',
         titulo_c='Declaración recapitulativa presentada por internet', titulo_e='Internet bidez aurkeztutako laburpen-aitorpena',
         # Every field is one that the presenter's document and a declaration's both carry: the
         # presenter's own data sit under the declarant's counters there.
         campos=[
             f(616, 900, 2350, 40, 'Documento', 'Agiria'),
             f(101, 5300, 2350, 3, 'Modelo', 'Eredua'),
             f(102, 6500, 2350, 4, 'Ejercicio', 'Ekitaldia'),
             f(108, 7800, 2350, 2, 'Código de periodo', 'Aldiaren kodea'),
             f(631, 900, 2950, 40, 'Tipo de declaración', 'Aitorpen mota'),
             f(632, 5300, 2950, 40, 'Clase de declaración', 'Aitorpen klasea'),
             f(103, 900, 3950, 9, 'NIF', 'IFZ'),
             f(104, 2400, 3950, 40, 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena'),
         ] + DOMICILIO_DEC + [f(605, 900, 5350, 5, 'Código postal', 'Posta-kodea')] + LOCALIDAD_DEC + [
             f(627, 900, 7150, 9, 'Número total de declarantes', 'Aitorleen guztizko kopurua', 'D'),
             f(629, 4300, 7150, 9, 'Número total de relaciones', 'Zerrenden guztizko kopurua', 'D'),
             f(210, 900, 8050, 9, 'NIF del representante', 'Ordezkariaren IFZ'),
             f(211, 2400, 8050, 40, 'Representante', 'Ordezkaria'),
             f(404, 900, 9250, 1, 'Individual', 'Banakoa', 'C'),
             f(405, 2900, 9250, 1, 'Colectivo: presentador', 'Taldekakoa: aurkezlea', 'C'),
             f(406, 5900, 9250, 1, 'Colectivo: declarante', 'Taldekakoa: aitorlea', 'C'),
             f(413, 900, 10250, 13, 'Sello electrónico', 'Zigilu elektronikoa'),
             f(414, 3000, 10250, 40, 'Versión del programa', 'Programaren bertsioa'),
             # The receipt that the portal fills in.
             f(633, 900, 15000, 30, 'Número de recibo', 'Ordainagiriaren zenbakia'),
             f(634, 900, 15400, 30, 'Fecha de recibo', 'Ordainagiriaren data'),
             f(635, 900, 15800, 30, 'Código de verificación', 'Egiaztapen-kodea'),
         ]),
]

NUMERICOS = {1, 2, 5, 8, 9, 101, 102, 105, 109, 110, 111, 112, 503, 507, 510, 511, 512, 611, 627, 629}


def esc(texto):
    return texto.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def emblema(x, y, lado):
    fuente = open(os.path.join(ROOT, 'lib', 'helpers', 'emblema.svg'), encoding='utf-8').read()
    cuerpo = re.sub(r'<!--.*?-->', '', re.search(r'<svg[^>]*>(.*)</svg>', fuente, re.S).group(1), flags=re.S).strip()
    escala = lado / 100.0
    return '  <g transform="translate(%d,%d) scale(%.2f)">\n    %s\n  </g>\n' % (x, y, escala, cuerpo.replace('\n', '\n  '))


def svg(pagina, idioma):
    cas = idioma == 'C'
    partes = ['<?xml version="1.0" encoding="UTF-8"?>\n',
              '<svg xmlns="http://www.w3.org/2000/svg" width="210.0mm" height="297.0mm" viewBox="0 0 %d %d">\n' % (ANCHO, ALTO),
              '  <rect x="567" y="567" width="10772" height="15704" fill="none" stroke="#000080" stroke-width="24"/>\n',
              emblema(700, 680, 900),
              '  <text x="1800" y="1000" font-family="Liberation Sans" font-size="260" font-weight="bold" fill="#000080">Tremorako Lurralde Batzarra</text>\n',
              '  <text x="1800" y="1330" font-family="Liberation Sans" font-size="200" fill="#000000">%s</text>\n'
              % esc('Modelo 349' if cas else '349 eredua'),
              '  <text x="1800" y="1620" font-family="Liberation Sans" font-size="170" fill="#404040">%s</text>\n'
              % esc(pagina['titulo_c'] if cas else pagina['titulo_e']),
              '  <text x="11200" y="1000" text-anchor="end" font-family="Liberation Sans" font-size="420" font-weight="bold" fill="#000080">349</text>\n',
              '  <line x1="567" y1="1800" x2="11339" y2="1800" stroke="#000080" stroke-width="16"/>\n']
    for campo in pagina['campos']:
        etiqueta = esc(campo['c'] if cas else campo['e'])
        if campo['tipo'] == 'BMP':
            partes.append('  <rect x="%d" y="%d" width="5100" height="2800" fill="none" stroke="#808080" stroke-width="10" stroke-dasharray="60,40"/>\n'
                          % (campo['x'] - 100, campo['y'] - 100))
            partes.append('  <text x="%d" y="%d" font-family="Liberation Sans" font-size="120" fill="#404040">%s</text>\n'
                          % (campo['x'] - 100, campo['y'] - 160, etiqueta))
            continue
        ancho = max(campo['num'], 1) * CARACTER + 160
        partes.append('  <rect x="%d" y="%d" width="%d" height="%d" fill="#ffffff" stroke="#000000" stroke-width="12"/>\n'
                      % (campo['x'] - 80, campo['y'] - 50, ancho, ALTO_CAJA))
        partes.append('  <text x="%d" y="%d" font-family="Liberation Sans" font-size="110" fill="#404040">%s</text>\n'
                      % (campo['x'] - 80, campo['y'] - 90, etiqueta))
    if pagina['codigo'] in ('34911', '34901'):
        partes.append('  <text x="900" y="12350" font-family="Liberation Sans" font-size="150" font-weight="bold" fill="#000080">%s</text>\n'
                      % esc('Soporte' if cas else 'Euskarria'))
        partes.append('  <text x="900" y="13800" font-family="Liberation Sans" font-size="150" font-weight="bold" fill="#000080">%s</text>\n'
                      % esc('Firma' if cas else 'Sinadura'))
    partes.append('</svg>\n')
    return ''.join(partes)


def tsv(nombre, cabecera, filas):
    with open(os.path.join(ROWS, nombre), 'w', encoding='utf-8', newline='\n') as salida:
        salida.write('\t'.join(cabecera) + '\n')
        for fila in filas:
            salida.write('\t'.join(str(valor) for valor in fila) + '\n')


def main():
    os.makedirs(WMF, exist_ok=True)
    tsv('MI_DEFIMP_DOCUMENTOS.outputs.tsv', ['ID_DOCUMENTO', 'ORDEN', 'DES_CAS', 'DES_EUS', 'MARCAS'],
        [['349', 1, 'Modelo 349', '349 eredua', '']])
    paginas, campos, contadores = [], [], {}
    for pagina in PAGINAS:
        nombre = 'F%s' % pagina['codigo']
        paginas.append(['349', pagina['orden'], pagina['codigo'], '', pagina['hoja'], '', pagina['titulo_c'], pagina['titulo_e'],
                        nombre + '_C.SVG', nombre + '_E.SVG', 'V', 'N', '', 'S' if pagina['campos'] else 'N', ''])
        for orden, campo in enumerate(pagina['campos'], 1):
            campos.append(['349', pagina['codigo'], orden, campo['contador'], campo['x'], campo['y'],
                           campo['num'] if campo['tipo'] != 'BMP' else 0, campo['tipo'], campo['alin'], 'N', 'N', '', '', '', '', ''])
            contadores[campo['contador']] = 'N' if campo['contador'] in NUMERICOS else 'A'
        for idioma in 'CE':
            with open(os.path.join(WMF, '%s_%s.SVG' % (nombre, idioma)), 'w', encoding='utf-8', newline='\n') as salida:
                salida.write(svg(pagina, idioma))
    tsv('MI_DEFIMP_PAGINAS.outputs.tsv',
        ['ID_DOCUMENTO', 'ORDEN', 'ID_PAGINA', 'MARCAS', 'NUM_HOJA', 'ID_PAG_FTO_COMUN', 'DES_CAS', 'DES_EUS', 'FIC_CAS', 'FIC_EUS',
         'ORIENTACION', 'ANEXO', 'ESPECIAL', 'VITAL', 'TAG'], paginas)
    tsv('MI_DEFIMP_CAMPOS.outputs.tsv',
        ['ID_DOCUMENTO', 'ID_PAGINA', 'ORDEN', 'CONTADORPARTIDA', 'PX', 'PY', 'NUM', 'TIPO', 'ALINEACION', 'VITAL', 'TABLA', 'TAG',
         'LST_ID', 'LST_VITAL', 'LST_TIPO', 'LST_FTO_COMUN'], campos)
    tsv('PARTIDAS MAESTRO.outputs.tsv', ['CONTADOR', 'ORDEN', 'PARTIDA', 'TIPO'],
        [[contador, orden, contador, tipo] for orden, (contador, tipo) in enumerate(sorted(contadores.items()), 1)])


if __name__ == '__main__':
    main()
