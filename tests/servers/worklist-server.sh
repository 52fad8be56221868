#!/usr/bin/env bash
# A DICOM worklist server for tests: DCMTK's wlmscpfs in the foreground, so that the process the
# test starts is the server it stops.
#   worklist-server.sh FOLDER PORT
# FOLDER holds one folder per AE title the server answers to (named exactly as the called AE
# title), each with an empty "lockfile" and worklist files ending in ".wl". Any other called AE
# title is refused.
set -euo pipefail
folder=$1
port=$2
# -csk keeps the character set the files declare (without it UTF-8 names arrive unlabelled);
# -s serves in this one process.
exec wlmscpfs -csk -s -dfp "$folder" "$port"
