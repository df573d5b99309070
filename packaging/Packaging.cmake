# Two Debian packages from the install components: `game` becomes quillmoor, `leaderboard-server`
# quillmoor-leaderboard-server. Their libraries' packages are found by dpkg-shlibdeps; what the
# game opens at run time is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmoor)
set(CPACK_PACKAGE_VENDOR "The Quillmoor developers")
set(CPACK_PACKAGE_CONTACT "${QUILL_PACKAGE_MAINTAINER}")
# The configured prefix (scripts/package sets /usr), which the service's unit names.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game leaderboard-server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME quillmoor)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The web layer opens libcurl itself when the first request is made; the text faces are read from
# the paths fonts-dejavu-core installs them at.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libcurl4, fonts-dejavu-core")
# Debian's descriptions: a synopsis, then lines under 80 characters.
set(CPACK_COMPONENT_GAME_DESCRIPTION "side-scrolling action game on a grappling hook
Swing under an endless ceiling on your grappling hook, jump and double-jump,
and get as far as you can: the distance is your score. Spiked traps hang from
the ceiling, spiders dangle on their threads, and further on flaming arrows
and bats fly in. Gems picked up on the way buy longer wing flights, a shield,
a force field and swords in the store, and every new best distance goes to an
online leaderboard.")

set(CPACK_DEBIAN_LEADERBOARD-SERVER_PACKAGE_NAME quillmoor-leaderboard-server)
set(CPACK_DEBIAN_LEADERBOARD-SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_LEADERBOARD-SERVER_PACKAGE_SUGGESTS "nginx, redis-server")
set(CPACK_DEBIAN_LEADERBOARD-SERVER_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/leaderboard-server/postinst
    ${CMAKE_CURRENT_SOURCE_DIR}/leaderboard-server/prerm
    ${CMAKE_CURRENT_SOURCE_DIR}/leaderboard-server/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_LEADERBOARD-SERVER_DESCRIPTION "leaderboard service of the Quillmoor game
Keeps the best distance of every player name of the game and answers its
requests over HTTP, storing into an SQLite file or into a Redis sorted set
that several instances can share. It comes with a hardened systemd unit, and
examples of the file that holds its keys and of an nginx site that puts TLS
and rate limits in front of it.")

include(CPack)
