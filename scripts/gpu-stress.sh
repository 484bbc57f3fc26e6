#!/usr/bin/env bash
# Many small hosts at once on the software GL driver, each frame drawn, with
# glibc's malloc checking on and freed memory filled with a known byte, so that
# a late write into freed memory or a wait on the GL driver that never ends
# shows. Half the runs are stopped with SIGTERM at a random moment.
#
#   scripts/gpu-stress.sh                          # 20 hosts for 10 minutes
#   scripts/gpu-stress.sh --minutes 5 --hosts 8 --binary /tmp/diffcase-old
#
# A run is "hung" when it has not ended 30 s after its SIGTERM, or 180 s after
# it started (it then gets SIGTERM, and SIGKILL 30 s later). The output folder
# keeps the stderr of every run that did not end as it should, with a backtrace
# of the hung ones (gdb, where installed). Prints a summary at the end; exit
# status 1 when a run hung or ended with an unexpected code.
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/hosts/desktop/diffcase"
minutes=10
hosts=20
out=""
while [ $# -gt 0 ]; do
    case "$1" in
    --binary) binary=$2; shift 2 ;;
    --minutes) minutes=$2; shift 2 ;;
    --hosts) hosts=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "gpu-stress: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "gpu-stress: no host binary at $binary" >&2; exit 2; }
debug_malloc=$(ls /usr/lib/*/libc_malloc_debug.so.0 2>/dev/null | head -n 1)
[ -n "$debug_malloc" ] || { echo "gpu-stress: glibc's libc_malloc_debug.so.0 is not installed" >&2; exit 2; }
[ -n "$out" ] || out=$(mktemp -d "${TMPDIR:-/tmp}/gpu-stress.XXXXXX")
mkdir -p "$out"
results="$out/results"
: >"$results"
end=$((SECONDS + minutes * 60))

# Waits up to $2 seconds for process $1 to end; true when it did.
ended_within() {
    local pid=$1 limit=$(($2 * 10)) i
    for ((i = 0; i < limit; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    ! kill -0 "$pid" 2>/dev/null
}

backtrace() {
    command -v gdb >/dev/null || return 0
    timeout 60 gdb -p "$1" -batch -ex 'thread apply all bt' >"$2" 2>&1 || true
}

slot() {
    local n=$1 run=0
    while [ $SECONDS -lt $end ]; do
        run=$((run + 1))
        local name="host$n-run$run" data="$out/data-$n"
        rm -rf "$data" && mkdir -p "$data"
        local frames=$((300 + RANDOM % 900)) level=$((RANDOM % 40)) stop=$((RANDOM % 2))
        env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 \
            MALLOC_CHECK_=3 MALLOC_PERTURB_=165 LD_PRELOAD="$debug_malloc" \
            "$binary" --offscreen --simulate --ads never --no-servers --screen 36x64 --data-dir "$data" \
            --level "$level" --autoplay --frames "$frames" >/dev/null 2>"$out/$name.log" &
        local pid=$! outcome=""
        if [ "$stop" = 1 ]; then
            sleep "0.$((RANDOM % 10))$((RANDOM % 10))"
            sleep $((RANDOM % 4))
            kill -TERM "$pid" 2>/dev/null
            ended_within "$pid" 30 || outcome=hung
        else
            ended_within "$pid" 180 || outcome=hung
        fi
        if [ "$outcome" = hung ]; then
            backtrace "$pid" "$out/$name.backtrace"
            kill -TERM "$pid" 2>/dev/null
            ended_within "$pid" 30 || { outcome=hung-killed; kill -KILL "$pid" 2>/dev/null; }
        fi
        wait "$pid"
        local code=$?
        [ -n "$outcome" ] || outcome="exit-$code"
        # A run stopped by SIGTERM before it ended by itself exits 143; one
        # that finished first exits 0.
        case "$outcome" in
        exit-0 | exit-143) rm -f "$out/$name.log" ;;
        esac
        echo "$name stop=$stop $outcome" >>"$results"
    done
    rm -rf "$out/data-$n"
}

echo "gpu-stress: $hosts hosts for $minutes minutes with $binary; output in $out"
for ((n = 1; n <= hosts; n++)); do slot "$n" & done
wait

total=$(wc -l <"$results")
echo "gpu-stress: $total runs"
awk '{ print $3 }' "$results" | sort | uniq -c | sed 's/^/  /'
if grep -qv ' exit-0$\| exit-143$' "$results"; then exit 1; fi
exit 0
