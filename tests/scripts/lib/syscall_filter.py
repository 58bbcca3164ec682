#!/usr/bin/env python3
# Writes, for bubblewrap's --seccomp, the system call filter the kiosk unit
# asks systemd for: SystemCallFilter= (the groups given, expanded by
# systemd-analyze syscall-filter), SystemCallErrorNumber=EPERM for every
# other call, SystemCallArchitectures=native, and RestrictAddressFamilies=
# AF_UNIX AF_NETLINK (a socket of another family fails).
# argv: the output file, then the groups (such as @system-service).
import errno
import socket
import subprocess
import sys

import seccomp


def members(group, seen):
    """The system calls of a group of systemd's, its groups expanded."""
    if group in seen:
        return set()
    seen.add(group)
    listing = subprocess.run(["systemd-analyze", "syscall-filter", group], check=True,
                             capture_output=True, text=True).stdout
    calls = set()
    for line in listing.splitlines()[1:]:
        word = line.strip()
        if not word or word.startswith("#"):
            continue
        calls |= members(word, seen) if word.startswith("@") else {word}
    return calls


out, groups = sys.argv[1], sys.argv[2:]
calls = set()
seen = set()
for group in groups:
    calls |= members(group, seen)

flt = seccomp.SyscallFilter(defaction=seccomp.ERRNO(errno.EPERM))
for call in sorted(calls - {"socket"}):
    try:
        flt.add_rule(seccomp.ALLOW, call)
    except (RuntimeError, ValueError, OSError):
        pass  # a call this processor does not have
if "socket" in calls:
    for family in (socket.AF_UNIX, socket.AF_NETLINK):
        flt.add_rule(seccomp.ALLOW, "socket", seccomp.Arg(0, seccomp.EQ, family))
with open(out, "wb") as f:
    flt.export_bpf(f)
