#!/usr/bin/env bash
# Runs a command beside a private PulseAudio daemon whose only output is a
# null sink named "speaker": what is played there can be recorded from its
# monitor, "speaker.monitor". The daemon lives in a fresh runtime folder that
# only the command is told of (PULSE_SERVER), and is ended when the command
# ends, whatever its outcome.
# Usage: soundserver.sh [--with-microphones | --without-devices | --unreachable]
#                       <command> [arguments...]
#   --with-microphones  adds two sine sources to record from: "mic", the
#                       default, 440 Hz at 44.1 kHz, and "mic48k", 1000 Hz at
#                       48 kHz, both at half of full scale
#   --without-devices   a daemon with neither a sink nor a source
#   --unreachable       no daemon: PULSE_SERVER names a socket nobody serves
#
# Without PulseAudio, or when the daemon does not answer, the command is not
# run and this fails: the sound tests never pass without sound.
set -euo pipefail

devices=speaker
case ${1:-} in
    --with-microphones) devices=microphones; shift ;;
    --without-devices) devices=none; shift ;;
    --unreachable) devices=unreachable; shift ;;
esac

if [[ $# -lt 1 ]]; then
    echo "usage: $0 [--with-microphones | --without-devices | --unreachable] <command> [arguments...]" >&2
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

export PULSE_SERVER="unix:$runtime/pulse/native"
export PULSE_COOKIE="$runtime/cookie"
if [[ $devices == unreachable ]]; then
    status=0
    "$@" || status=$?
    exit "$status"
fi

modules=(-L "module-native-protocol-unix auth-anonymous=1")
if [[ $devices != none ]]; then
    modules+=(-L "module-null-sink sink_name=speaker norewinds=1")
fi
if [[ $devices == microphones ]]; then
    sine="module-sine-source source_name"
    modules+=(-L "$sine=mic frequency=440 rate=44100 source_properties=device.description=mic"
              -L "$sine=mic48k frequency=1000 rate=48000 source_properties=device.description=mic48k")
fi

# The daemon keeps its state and cookie in the runtime folder too (HOME), and
# lets any client of its socket in: the socket's folder is private already.
# As root it warns that it is meant for a user session, and runs all the same.
XDG_RUNTIME_DIR=$runtime HOME=$runtime pulseaudio --daemonize=no -n --use-pid-file=no \
    --exit-idle-time=-1 --disallow-exit --log-target=stderr "${modules[@]}" \
    2>"$runtime/daemon.log" &
daemon=$!

# The daemon answers once it has loaded every module.
served() {
    case $devices in
        speaker) pactl list short sinks 2>/dev/null | grep -q speaker ;;
        microphones) pactl list short sources 2>/dev/null | grep -q mic48k ;;
        none) pactl info >/dev/null 2>&1 ;;
    esac
}
ready=""
for _ in $(seq 100); do
    if served; then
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
if [[ $devices == microphones ]]; then
    pactl set-default-source mic
fi

status=0
"$@" || status=$?
exit "$status"
