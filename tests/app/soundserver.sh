#!/usr/bin/env bash
# Runs a command beside a private PulseAudio daemon whose only output is a
# null sink named "speaker": what is played there can be recorded from its
# monitor, "speaker.monitor". The daemon lives in a fresh runtime folder that
# only the command is told of (PULSE_SERVER), and is ended when the command
# ends, whatever its outcome.
# Usage: soundserver.sh <command> [arguments...]
#
# Without PulseAudio, or when the daemon does not answer, the command is not
# run and this fails: the sound tests never pass without sound.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 <command> [arguments...]" >&2
    exit 2
fi

for tool in pulseaudio pactl parec; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is not installed (scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
done

runtime=$(mktemp -d)
daemon=""
finish() {
    if [[ -n $daemon ]]; then
        kill "$daemon" 2>/dev/null || true
        wait "$daemon" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap finish EXIT

# The daemon keeps its state and cookie in the runtime folder too (HOME), and
# lets any client of its socket in: the socket's folder is private already.
# As root it warns that it is meant for a user session, and runs all the same.
XDG_RUNTIME_DIR=$runtime HOME=$runtime pulseaudio --daemonize=no -n --use-pid-file=no \
    --exit-idle-time=-1 --disallow-exit --log-target=stderr \
    -L "module-native-protocol-unix auth-anonymous=1" \
    -L "module-null-sink sink_name=speaker norewinds=1" \
    2>"$runtime/daemon.log" &
daemon=$!

export PULSE_SERVER="unix:$runtime/pulse/native"
export PULSE_COOKIE="$runtime/cookie"
ready=""
for _ in $(seq 100); do
    if pactl list short sinks 2>/dev/null | grep -q speaker; then
        ready=yes
        break
    fi
    kill -0 "$daemon" 2>/dev/null || break
    sleep 0.1
done
if [[ -z $ready ]]; then
    echo "FAIL: the sound server did not start" >&2
    cat "$runtime/daemon.log" >&2
    exit 1
fi

status=0
"$@" || status=$?
exit "$status"
