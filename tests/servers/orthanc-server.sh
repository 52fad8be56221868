#!/usr/bin/env bash
# Orthanc for tests, in the foreground with everything in a scratch folder: a PACS that stores
# what it is sent (read back through its REST API) and, with a worklist folder, the worklist
# plugin answering from the ".wl" files there. It accepts associations only when they call its AE
# title; with "uncompressed" it takes pictures only without compression.
#   orthanc-server.sh FOLDER HTTP_PORT DICOM_PORT [AE_TITLE [WORKLIST_FOLDER|- [uncompressed]]]
# The machine's own Orthanc service, its ports and its files are never used.
set -euo pipefail
folder=$1
http_port=$2
dicom_port=$3
aet=${4:-ORTHANC}
worklists=${5:-}
[ "$worklists" = - ] && worklists=""
syntaxes='"1.2.840.10008.1.*"'
if [ "${6:-}" = uncompressed ]; then
  syntaxes='"1.2.840.10008.1.2", "1.2.840.10008.1.2.1"'
fi

mkdir -p "$folder/storage" "$folder/index"
plugins="[]"
worklist_section=""
if [ -n "$worklists" ]; then
  plugins='["/usr/share/orthanc/plugins/libModalityWorklists.so"]'
  worklist_section=$(printf ',\n  "Worklists": { "Enable": true, "Database": "%s" }' "$worklists")
fi
cat > "$folder/orthanc.json" <<JSON
{
  "Name": "test",
  "StorageDirectory": "$folder/storage",
  "IndexDirectory": "$folder/index",
  "HttpPort": $http_port,
  "DicomPort": $dicom_port,
  "DicomAet": "$aet",
  "DicomCheckCalledAet": true,
  "RemoteAccessAllowed": false,
  "AuthenticationEnabled": false,
  "DefaultEncoding": "Utf8",
  "AcceptedTransferSyntaxes": [ $syntaxes ],
  "DicomAlwaysAllowEcho": true,
  "DicomAlwaysAllowStore": true,
  "DicomAlwaysAllowFind": true,
  "DicomAlwaysAllowFindWorklist": true,
  "HttpDescribeErrors": true,
  "Plugins": $plugins$worklist_section
}
JSON
exec /usr/sbin/Orthanc "$folder/orthanc.json"
