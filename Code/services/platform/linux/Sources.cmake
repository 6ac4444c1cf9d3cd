# The platform layer's Linux implementation, under the file names of the
# Windows one (the headers are shared), and the system libraries it links.
set(SONVARRO_PLATFORM_SOURCES
  services/platform/linux/ChildProcess.cpp services/platform/linux/Console.cpp
  services/platform/linux/DataFolder.cpp services/platform/linux/Desktop.cpp
  services/platform/linux/ExecutableFolder.cpp services/platform/linux/FileContent.cpp
  services/platform/linux/Files.cpp services/platform/linux/FileVersion.cpp
  services/platform/linux/Folders.cpp services/platform/linux/HomeFolder.cpp
  services/platform/linux/LocalTime.cpp services/platform/linux/Memory.cpp
  services/platform/linux/Modules.cpp services/platform/linux/Paths.cpp
  services/platform/linux/Processes.cpp services/platform/linux/ProgramArguments.cpp
  services/platform/linux/Spawn.cpp services/platform/linux/SystemError.cpp
)
set(SONVARRO_PLATFORM_LINK
  ${CMAKE_DL_LIBS}
)
