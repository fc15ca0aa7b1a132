#!/usr/bin/env bash
# Compiles the help document Resource/HELP/Kestrune3.chm from the pages in
# Resource/HELP/source with chmcmd (Debian package fp-utils). Run it after
# editing a page and commit the result.
set -euo pipefail
cd "$(dirname "$0")/../Resource/HELP/source"
chmcmd Kestrune3.hhp >/dev/null
mv Kestrune3.chm ..
echo "wrote Resource/HELP/Kestrune3.chm"
