# DeviceTables.cmake - included by tools/CMakeLists.txt: generates the EXIF editor's device tables from the CSV
# files of this folder (one per table) into a C++ source of the pltools library, with devicegen.py.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_devices_dir ${CMAKE_CURRENT_LIST_DIR})
set(_devices_out ${CMAKE_CURRENT_BINARY_DIR}/DeviceTableData.cpp)
set(_devices_args)
set(_devices_csv)
foreach(_pair CameraTable=cameras LensTable=lenses FilmTable=films FilterTable=filters ScannerTable=scanners
              FlashTable=flashes)
    string(REPLACE "=" ";" _pair ${_pair})
    list(GET _pair 0 _table)
    list(GET _pair 1 _file)
    list(APPEND _devices_args ${_table}=${_devices_dir}/${_file}.csv)
    list(APPEND _devices_csv ${_devices_dir}/${_file}.csv)
endforeach()

add_custom_command(OUTPUT ${_devices_out}
    COMMAND Python3::Interpreter ${_devices_dir}/devicegen.py ${_devices_out}
            --maker-list CameraMakerList CameraTable ${_devices_args}
    DEPENDS ${_devices_dir}/devicegen.py ${_devices_csv}
    COMMENT "Generating the device tables"
    VERBATIM)
target_sources(pltools PRIVATE ${_devices_out})
