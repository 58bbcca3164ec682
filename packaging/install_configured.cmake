# Runs at install time, when the prefix given to `cmake --install --prefix`
# is known: the launchers and the kiosk unit name the installed paths.
# Files go under $DESTDIR; the paths written into them do not include it.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(BOURSELO_SHARE "${CMAKE_INSTALL_PREFIX}/${BOURSELO_DATADIR}/bourselo")
set(BOURSELO_PROGRAM "${CMAKE_INSTALL_PREFIX}/${BOURSELO_LIBEXECDIR}/bourselo/bourselo")
set(BOURSELO_LAUNCHER "${CMAKE_INSTALL_PREFIX}/${BOURSELO_BINDIR}/bourselo")
set(BOURSELO_KIOSK "${CMAKE_INSTALL_PREFIX}/${BOURSELO_LIBEXECDIR}/bourselo/bourselo-kiosk")
configure_file("${BOURSELO_PACKAGING}/bourselo.in" "${root}/${BOURSELO_BINDIR}/bourselo" @ONLY)
file(CHMOD "${root}/${BOURSELO_BINDIR}/bourselo"
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                 WORLD_READ WORLD_EXECUTE)
configure_file("${BOURSELO_PACKAGING}/bourselo-kiosk.in"
               "${root}/${BOURSELO_LIBEXECDIR}/bourselo/bourselo-kiosk" @ONLY)
file(CHMOD "${root}/${BOURSELO_LIBEXECDIR}/bourselo/bourselo-kiosk"
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                 WORLD_READ WORLD_EXECUTE)
configure_file("${BOURSELO_PACKAGING}/bourselo-kiosk.service.in"
               "${root}/${BOURSELO_DATADIR}/bourselo/systemd/bourselo-kiosk.service" @ONLY)
message(STATUS "Installing: ${root}/${BOURSELO_BINDIR}/bourselo")
message(STATUS "Installing: ${root}/${BOURSELO_LIBEXECDIR}/bourselo/bourselo-kiosk")
message(STATUS "Installing: ${root}/${BOURSELO_DATADIR}/bourselo/systemd/bourselo-kiosk.service")
