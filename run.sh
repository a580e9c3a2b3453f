#!/usr/bin/env bash
# Main job: builds in Release, creates the demo database when it is absent,
# and produces the sales-results report of the demo month as a PDF.
#
#   ./run.sh                       the analytic report of the demo month as PDF
#   ./run.sh --option sintetico    another option: analitico, sintetico, cliente, resumo
#   ./run.sh --preview             the same report in the preview window (needs a display)
#   ./run.sh --open-form           the report form, as the host application opens it (needs a display)
set -euo pipefail
cd "$(dirname "$0")"

option=analitico
mode=pdf
while [ $# -gt 0 ]; do
  case "$1" in
    --option) option="${2:?--option needs analitico, sintetico, cliente or resumo}"; shift 2 ;;
    --preview) mode=preview; shift ;;
    --open-form) mode=form; shift ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "run.sh: unknown argument '$1' (see ./run.sh --help)" >&2; exit 2 ;;
  esac
done
case "$option" in analitico|sintetico|cliente|resumo) ;; *)
  echo "run.sh: --option takes analitico, sintetico, cliente or resumo, not '$option'" >&2; exit 2 ;;
esac

has_display() { [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ "${QT_QPA_PLATFORM:-}" != offscreen* ]]; }
if [ "$mode" != pdf ] && ! has_display; then
  echo "run.sh: the preview and the form are windows and need a display; none is set here (DISPLAY is empty)." >&2
  echo "run.sh: run ./run.sh without --preview for the PDF, or start a display (for example xvfb-run ./run.sh --preview)." >&2
  exit 2
fi

source scripts/steps.sh
LOGS=build/logs
run_step "install the system packages" "$LOGS/install-deps.log" scripts/install-deps

# Qt wants a private runtime folder; without one it warns on every start.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$PWD/build/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

BUILD=build/release
run_step "configure the build" "$LOGS/run-configure.log" cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DDRV_WERROR=ON
# Only the programs this script runs: the tests and benchmarks are built by
# ./test.sh and by whoever runs a benchmark.
targets=(drv-hostdb drv-batch)
if [ "$mode" = form ]; then targets+=(drv-demo-host); fi
run_step "build" "$LOGS/run-build.log" cmake --build "$BUILD" -j"$(nproc)" --target "${targets[@]}"

DB=var/demo.sqlite
mkdir -p var
if [ ! -f "$DB" ]; then
  echo "Creating the demo database $DB ..."
  # The tool writes the file under a temporary name and puts it in place
  # only when complete.
  run_step "create the demo database" "$LOGS/demo-database.log" "$BUILD/tools/drv-hostdb" demo --out "$DB"
fi
# A database left empty or damaged (by a copy, a full disk) cannot be read;
# the remedy is to make it again.
if ! summary=$("$BUILD/tools/drv-hostdb" summary --db "$DB" 2>&1); then
  echo "run.sh: the demo database $DB cannot be read:" >&2
  echo "$summary" >&2
  echo "run.sh: it is empty or damaged; delete it (rm $DB) and run ./run.sh again to create it anew." >&2
  exit 1
fi

if [ "$mode" = form ]; then
  exec "$BUILD/demo/drv-demo-host" --database "$DB" --open-form
fi

# The demo month: the last whole calendar month of the demo data, or the
# whole period when it covers none.
period=$(sed -n 's/^Period: \([0-9-]*\) to \([0-9-]*\)$/\1 \2/p' <<<"$summary")
read -r first last <<<"$period"
if [ -z "${first:-}" ]; then
  echo "run.sh: the demo database $DB holds no invoices; delete it and run again to create it anew." >&2
  exit 1
fi
month_start=$(date -d "$(date -d "$last" +%Y-%m-01) -1 month" +%F)
month_end=$(date -d "$(date -d "$last" +%Y-%m-01) -1 day" +%F)
if [[ "$month_start" < "$first" ]]; then month_start=$first; month_end=$last; fi

args=(--db "$DB" --report "$option" --de "$month_start" --ate "$month_end" --almoxarifado 1 --moeda 1)
if [ "$mode" = preview ]; then
  exec "$BUILD/tools/drv-batch" "${args[@]}" --preview
fi
PDF="$PWD/var/relatorio-$option-${month_start:0:7}.pdf"
"$BUILD/tools/drv-batch" "${args[@]}" --saida "$PDF"
pages=$(pdfinfo "$PDF" | sed -n 's/^Pages: *//p')
echo "Report ($option, $month_start to $month_end): $PDF"
echo "Pages: $pages"
