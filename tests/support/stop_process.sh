# shellcheck shell=bash
# Sourced by the test scripts that start an X server.
# stop_process PID: ends a child process. An X server can miss a TERM that comes just before
# it settles to wait for clients, and then runs on, holding the test's output open until the
# test times out: the TERM is sent again until the process has ended, and after three
# seconds the process is killed.
stop_process() {
    local pid=$1
    for _ in $(seq 30); do
        kill "$pid" 2>/dev/null || return 0
        sleep 0.1
        case $(ps -o stat= -p "$pid" 2>/dev/null || true) in
        '' | Z*) return 0 ;;
        esac
    done
    kill -KILL "$pid" 2>/dev/null || true
}
