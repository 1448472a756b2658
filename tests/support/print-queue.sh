#!/usr/bin/env bash
# Gives a print queue of its own: a private CUPS server (its own configuration,
# spool, log and state folders under one temporary folder, listening on a port of its
# own and on a socket there) with one PDF printer, which it makes the default. Every
# job lands as a PDF file in the output folder. Nothing outside the temporary folder
# is written: the PDF backend reads its configuration from a fixed system folder, so
# the server runs in a mount namespace of its own where that folder is the private one.
#
#   print-queue.sh COMMAND [ARGS...]
#     runs COMMAND with CUPS_SERVER, SUITE_PRINT_QUEUE (the printer's name) and
#     SUITE_PRINT_OUTPUT (the folder of the PDF files) set, and exits with its status.
#     When the queue cannot start, COMMAND still runs, with SUITE_PRINT_QUEUE unset and
#     SUITE_PRINT_QUEUE_MISSING saying why. Listing tests (--gtest_list_tests) starts
#     no queue.
#   print-queue.sh --serve
#     writes those variables as NAME=VALUE lines, then READY, and keeps the queue
#     until its standard input closes (a test program holds it, so the queue goes
#     however the program ends).
#
# The server is stopped on every path: when the command ends or the input closes,
# when this script fails or gets a signal, and when it is killed outright (the server
# then gets SIGTERM as its parent dies).
set -uo pipefail

queue=SuitePDF
serve=""
[ "${1:-}" = "--serve" ] && serve=1
deadline=$((SECONDS + ${PRINT_QUEUE_DEADLINE_SECONDS:-90}))
. "$(dirname "${BASH_SOURCE[0]}")/with-server.sh"

# Runs the command without a queue, saying why: no_queue REASON COMMAND [ARGS...]
no_queue() {
  export SUITE_PRINT_QUEUE_MISSING="$1"
  shift
  unset SUITE_PRINT_QUEUE SUITE_PRINT_OUTPUT CUPS_SERVER
  if [ -n "$server" ]; then
    stop "$server"
    server=""
  fi
  if [ -n "$serve" ]; then
    printf 'SUITE_PRINT_QUEUE_MISSING=%s\nREADY\n' "$SUITE_PRINT_QUEUE_MISSING"
    exit 0
  fi
  run_command "$@"
}

for argument in "$@"; do
  [ "$argument" = "--gtest_list_tests" ] && run_command "$@"
done

missing=""
for tool in cupsd lpadmin lpstat unshare setpriv python3; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || missing="$missing $tool"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || missing="$missing cups-pdf"
[ -n "$missing" ] && no_queue "not installed:$missing (scripts/install-deps)" "$@"
# The PDF printer's backend refuses to run without root, and the mount namespace
# needs it too.
[ "$(id -u)" -eq 0 ] || no_queue "the PDF printer needs root" "$@"

work=$(mktemp -d)
# The filters run as the server's unprivileged user and must reach the spool.
chmod 755 "$work"
mkdir -p "$work"/{etc/ppd,spool/tmp,cache,state,log,pdf-etc,pdf-spool,output}
chmod 1777 "$work/output" "$work/pdf-spool"

# A free port: the kernel picks one, and the server takes it a moment later.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

cat >"$work/etc/cups-files.conf" <<EOF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
SystemGroup root
FileDevice No
EOF
cat >"$work/etc/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
Listen $work/cups.sock
LogLevel ${PRINT_QUEUE_LOG_LEVEL:-warn}
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
DefaultPolicy open
<Location />
  Order allow,deny
  Allow from 127.0.0.1
  Allow from @LOCAL
</Location>
<Policy open>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
# Landscape jobs come out as pages turned to their text (Page rot 90), as the PDF
# printer's own call of Ghostscript does once the orientation comments of the
# PostScript (always portrait) are ignored.
cat >"$work/pdf-etc/cups-pdf.conf" <<EOF
Out $work/output
AnonDirName $work/output
Spool $work/pdf-spool
Log $work/log
LogType 1
Label 1
Grp root
GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dParseDSCComments=false -dAutoRotatePages=/PageByPage -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dPDFSETTINGS=/prepress -c -f %s
EOF

setpriv --pdeathsig TERM unshare --mount --propagation private sh -c \
  'mount --bind "$1/pdf-etc" /etc/cups && exec /usr/sbin/cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' \
  sh "$work" >"$work/log/cupsd.out" 2>&1 &
server=$!

export CUPS_SERVER="$work/cups.sock"
until lpstat -r 2>/dev/null | grep -q "scheduler is running"; do
  kill -0 "$server" 2>/dev/null \
    || no_queue "the private print server did not start: $(tail -n 3 "$work/log/cupsd.out" 2>/dev/null | tr '\n' ' ')" "$@"
  ((SECONDS < deadline)) || no_queue "the private print server gave no answer" "$@"
  sleep 0.05
done

# The Cairo renderer keeps the text searchable on the way through PostScript.
lpadmin -p "$queue" -E -v "cups-pdf:/" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
  -o pdftops-renderer-default=pdftocairo >"$work/log/lpadmin" 2>&1 \
  && lpadmin -d "$queue" >>"$work/log/lpadmin" 2>&1 \
  || no_queue "the PDF printer could not be added: $(tr '\n' ' ' <"$work/log/lpadmin")" "$@"

export SUITE_PRINT_QUEUE="$queue" SUITE_PRINT_OUTPUT="$work/output"
unset SUITE_PRINT_QUEUE_MISSING
if [ -n "$serve" ]; then
  printf 'CUPS_SERVER=%s\nSUITE_PRINT_QUEUE=%s\nSUITE_PRINT_OUTPUT=%s\nREADY\n' "$CUPS_SERVER" "$queue" "$work/output"
  cat >/dev/null
  exit 0
fi
run_command "$@"
