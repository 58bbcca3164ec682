#!/usr/bin/env python3
# Plays systemd's part for the watchdog test: listens on the Unix datagram
# socket given and writes each message it receives as a line of the log,
# the seconds of the monotonic clock first. Runs until it is killed.
import socket
import sys
import time

path, log = sys.argv[1], sys.argv[2]
sock = socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM)
sock.bind(path)
with open(log, "a", buffering=1) as out:
    while True:
        data = sock.recv(4096)
        for line in data.decode("utf-8", "replace").splitlines():
            out.write("%.3f %s\n" % (time.monotonic(), line))
