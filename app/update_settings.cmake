# The update's build settings checked before anything is built: a key is
# 64 hexadecimal digits, and a build that asks a host for updates has one,
# or it would announce every update and install none. Included by
# app/CMakeLists.txt; also runs alone (cmake -D... -P) for its tests.
string(LENGTH "${MORVANE_UPDATE_PUBLIC_KEY}" update_key_length)
if(NOT (update_key_length EQUAL 0 OR (update_key_length EQUAL 64 AND MORVANE_UPDATE_PUBLIC_KEY MATCHES "^[0-9a-fA-F]+$")))
  message(FATAL_ERROR "MORVANE_UPDATE_PUBLIC_KEY must be 64 hexadecimal digits, as morvane-sign --new-key prints them")
endif()
if(NOT "${MORVANE_UPDATE_HOST}" STREQUAL "" AND update_key_length EQUAL 0)
  message(FATAL_ERROR "MORVANE_UPDATE_HOST is set (${MORVANE_UPDATE_HOST}) but MORVANE_UPDATE_PUBLIC_KEY is not: "
                      "an update host needs the maker's public key (64 hexadecimal digits, as "
                      "morvane-sign --new-key prints them) to check what it downloads")
endif()
