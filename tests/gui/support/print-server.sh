#!/usr/bin/env bash
# A CUPS server of its own for the printing tests, with every file under one scratch folder:
#   print-server.sh DIR
# writes the configuration into DIR and runs cupsd in the foreground, listening only on the
# socket DIR/cups.sock. cupsd and the cups-pdf backend read their configuration from /etc/cups,
# so they run in a mount namespace of their own where DIR/etc is mounted over /etc/cups; the
# machine's own printing setup is neither read nor changed. Needs root (cupsd runs the cups-pdf
# backend as root); stop it with SIGTERM.
set -euo pipefail
dir=$(realpath "$1")
mkdir -p "$dir"/{etc/ppd,etc/ssl,spool,cache,state,tmp,log,out,cups-pdf-spool}
chmod 0755 "$dir" "$dir"/etc "$dir"/cache "$dir"/state "$dir"/log
chmod 0777 "$dir"/out
chmod 1777 "$dir"/tmp "$dir"/cups-pdf-spool

cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing Off
WebInterface No
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

cat >"$dir/etc/cups-files.conf" <<CONF
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
SystemGroup root
FileDevice No
CONF

# Every job gets its own file: job number in front of the title.
cat >"$dir/etc/cups-pdf.conf" <<CONF
Out $dir/out
AnonDirName $dir/out
Spool $dir/cups-pdf-spool
Label 2
UserUMask 0000
Log $dir/log
CONF

cp /etc/cups/raw.convs /etc/cups/raw.types "$dir/etc/" 2>/dev/null || true
exec unshare --mount --propagation private \
  sh -c 'mount --bind "$1/etc" /etc/cups && exec /usr/sbin/cupsd -f -c /etc/cups/cupsd.conf -s /etc/cups/cups-files.conf' \
  sh "$dir"
