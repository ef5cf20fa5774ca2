import sys, re
import xml.etree.ElementTree as ET
for path in sys.argv[1:]:
    root = ET.parse(path).getroot()
    rules = {}
    for style in root.iter('{http://www.w3.org/1999/xhtml}style'):
        for line in (style.text or '').split('\n'):
            m = re.match(r'(.*?)\{(.*)\}$', line.strip())
            if not m: continue
            for selector in m.group(1).split(','):
                for decl in m.group(2).split(';'):
                    if ':' in decl:
                        k, v = decl.split(':', 1)
                        rules.setdefault(selector.strip().lstrip('.'), {})[k.strip()] = v.strip()
    print(path.split('/')[-1])
    for e in root.iter('{http://www.w3.org/1999/xhtml}div'):
        i = e.get('id') or ''
        if re.search(r'_(header|detail_[0-9]+)$', i) and not e.get('style'):
            r = rules.get(e.get('class'), {})
            print('%s %s %s' % (i, r.get('top', '-').replace('px', ''), r.get('height', '-').replace('px', '')))
