#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the producer fixtures from the inputs in producers/, with Debian's packages
# libreoffice-writer-nogui, pandoc and enscript (needed only here, not for building or testing).
# The expected text of each fixture (<name>.txt) is written by hand and checked by eye against
# its input; the richedit-*.rtf fixtures are written by hand in the form a Windows rich edit
# control writes.
set -euo pipefail
cd "$(dirname "$0")"
in=producers
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

pandoc -s -t rtf "$in/pandoc-features.md" -o pandoc-features.rtf

enscript --language=rtf -q -p enscript-program.rtf "$in/program.qzs"
enscript --language=rtf -q -Ec --color -p enscript-c.rtf "$in/pump.c"

lo() { soffice --headless --convert-to 'rtf:Rich Text Format' --outdir "$tmp" "$@" >/dev/null; }
lo --infilter="HTML (StarWriter)" "$in/libreoffice-html.html"
lo "$in/libreoffice-fields.fodt"
cp "$in/program.qzs" "$tmp/libreoffice-program.txt"
lo --infilter="Text (encoded):UTF8,LF,Liberation Mono,en-US" "$tmp/libreoffice-program.txt"
cp "$tmp"/libreoffice-*.rtf .
