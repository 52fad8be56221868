#!/usr/bin/env bash
# Orthanc as the PACS of a test, in the foreground with everything in a scratch folder: it stores
# what it is sent, read back through its REST API. It accepts associations only when they call
# its AE title; with "uncompressed" it takes pictures only without compression. The machine's own
# Orthanc service, its ports and its files are never used.
#   orthanc-pacs.sh FOLDER HTTP_PORT DICOM_PORT [AE_TITLE [uncompressed]]
set -euo pipefail
folder=$1
http_port=$2
dicom_port=$3
aet=${4:-PACS}
syntaxes='"1.2.840.10008.1.*"'
if [ "${5:-}" = uncompressed ]; then
  syntaxes='"1.2.840.10008.1.2", "1.2.840.10008.1.2.1"'
fi

mkdir -p "$folder/storage" "$folder/index"
cat > "$folder/orthanc.json" <<JSON
{
  "Name": "pacs-test",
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
  "HttpDescribeErrors": true,
  "Plugins": []
}
JSON
exec /usr/sbin/Orthanc "$folder/orthanc.json"
