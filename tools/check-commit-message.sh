#!/bin/sh
# Fails when a commit message's subject breaks the house rule: at most 72
# characters, no final full stop, an empty line before the body. Git's
# comment lines, which it strips after the commit-msg hook, are left out.
#   check-commit-message.sh MESSAGE_FILE   (the commit-msg hook's argument)
set -eu
message=$(grep -v '^#' "$1" | sed '/./,$!d')
subject=$(printf '%s\n' "$message" | sed -n 1p)
second=$(printf '%s\n' "$message" | sed -n 2p)

status=0
# Characters, not bytes: a subject may hold more than ASCII.
length=$(printf '%s' "$subject" | LC_ALL=C.UTF-8 wc -m)
if [ "$length" -gt 72 ]; then
    echo "commit message: the subject has $length characters, at most 72: $subject" >&2
    status=1
fi
case $subject in
    *.) echo "commit message: the subject ends with a full stop: $subject" >&2; status=1 ;;
    '') echo "commit message: the subject is empty" >&2; status=1 ;;
esac
if [ -n "$second" ]; then
    echo "commit message: the subject needs an empty line after it, before the body" >&2
    status=1
fi
exit "$status"
