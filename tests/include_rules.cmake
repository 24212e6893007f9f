# Two rules of the layout, run by ctest (tests/CMakeLists.txt writes RULES):
# - a library's files include only headers from its own folder and from the
#   folders of the libraries it links, directly or through them;
# - the window code crosses between the core's byte strings and Qt's text only
#   through the shared UI library (ui/text_bytes.h).
# cmake -DSOURCE_DIR=<repository> -DRULES=<include_rules_data.cmake> -P include_rules.cmake
cmake_minimum_required(VERSION 3.20)
include(${RULES})
set(problems "")

foreach(library ${libraries})
  set(folder ${folder_${library}})
  file(GLOB files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      get_filename_component(header_folder ${header} DIRECTORY)
      if(NOT header_folder IN_LIST reach_${library})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(APPEND problems "${shown} includes ${header}, but ${library} does not link the library of ${header_folder}/\n")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE window_code ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/main/*.cpp
     ${SOURCE_DIR}/main/*.h ${SOURCE_DIR}/dialogs/*.cpp ${SOURCE_DIR}/dialogs/*.h)
foreach(file ${window_code})
  file(STRINGS ${file} hits REGEX "fromLocal8Bit|toLocal8Bit|QFile::decodeName|QFile::encodeName|QString::fromStdString")
  if(hits)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    string(APPEND problems "${shown} converts between byte strings and QString itself; use FromBytes/ToBytes\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
