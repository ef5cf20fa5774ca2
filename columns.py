import sys, re
import xml.etree.ElementTree as ET
names = sys.argv[2:]
rows = {}
for e in ET.parse(sys.argv[1]).getroot().iter():
    m = re.match(r'^.*?_(' + '|'.join(names) + r')_([0-9]+)$', e.get('class') or '')
    if m and m.group(1) in names and e.get('id') is None:
        rows.setdefault(int(m.group(2)), {})[m.group(1)] = ''.join(e.itertext())
for row in sorted(rows):
    print('\t'.join(rows[row].get(n, '?') for n in names))
