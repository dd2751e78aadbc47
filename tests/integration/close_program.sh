# Sourced by the scripts that start the standalone program.

# Closes the program as a keyboard break does, which the framework answers by quitting the way
# closing its window does, so that the program shuts down in full and a sanitizer build runs its
# checks at exit. Fails, killing it, when it has not ended within ten seconds, and fails with its
# own status when that is not 0.
close_program() {
    local pid=$1
    kill -INT "$pid"
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "the program did not close"
        kill -KILL "$pid" 2>/dev/null || true
        return 1
    fi
    local status=0
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || echo "the program closed with status $status"
    return "$status"
}
