#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes large-program.rtf.tar.gz: a program of about 4400 lines, each with bold mnemonics, an
# italic green comment and a red line label in Liberation Mono, as HTML (the same every time),
# converted to rich text by LibreOffice (Debian's libreoffice-writer-nogui, needed only here).
set -euo pipefail
cd "$(dirname "$0")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
python3 - "$tmp/large-program.html" <<'PY'
import random, sys
random.seed(4)
mnemonics = ["LDAI1", "LDAI2", "LDK", "MUL", "ADD", "SUB", "STAO1", "STAO2", "STDO1", "STDO2", "LDR1",
             "STR1", "WAIT", "JMP", "LDDI1"]
comments = ["read analog input 1", "halve it", "write analog output 1", "digital output 1 on",
            "half a second", "count the cycles", "température élevée", "Δ pressure", "давление", "流量"]
out = ['<!DOCTYPE html><html><head><meta charset="utf-8"><title>Large program</title></head><body>']
size = 0
line = 0
while size < 330000:
    words = " ".join(random.choice(mnemonics)
                     + ("" if random.random() < 0.6 else " %d,%d" % (random.randint(0, 99), random.randint(0, 9)))
                     for _ in range(random.randint(1, 3)))
    comment = random.choice(comments)
    html = (f'<p><font face="Liberation Mono"><b>{words}</b> <font color="#008000"><i>% {comment}</i></font> '
            f'<font color="#c00000">L{line}</font></font></p>')
    out.append(html)
    size += len(html) // 2
    line += 1
out.append('</body></html>')
open(sys.argv[1], 'w').write("\n".join(out))
PY
soffice -env:UserInstallation="file://$tmp/profile" --headless --convert-to 'rtf:Rich Text Format' \
    --outdir "$tmp" --infilter="HTML (StarWriter)" "$tmp/large-program.html" >/dev/null
tar -C "$tmp" -czf large-program.rtf.tar.gz large-program.rtf
