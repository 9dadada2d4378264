# Precompiled headers. Most of the build time went into parsing the same Qt and standard
# headers for every source; each set below is compiled once, by a target of its own, and
# the targets of that kind reuse it (their flags agree: every target links veltrio_config
# and Qt, and the test definitions do not reach these headers).
#
# veltrio_precompiled(TARGET KIND): KIND is core (Qt Core only), widgets or gtest. Qt Test's
# headers read each test's own folder names, so the window tests take the widgets set.

set(veltrio_pch_core
  <algorithm> <array> <functional> <memory> <optional> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
  <QRegularExpression> <QSet> <QString> <QStringList> <QVariant>)
set(veltrio_pch_widgets ${veltrio_pch_core}
  <QApplication> <QCheckBox> <QComboBox> <QEvent> <QFrame> <QHeaderView> <QKeyEvent>
  <QLabel> <QLineEdit> <QMainWindow> <QMenuBar> <QPainter> <QPixmap> <QPushButton>
  <QScrollBar> <QTableWidget> <QWidget>)

set(veltrio_pch_dir ${CMAKE_CURRENT_LIST_DIR})

function(veltrio_pch_base kind)
  if(TARGET veltrio_pch_${kind})
    return()
  endif()
  add_library(veltrio_pch_${kind} STATIC ${veltrio_pch_dir}/pch.cpp)
  set_target_properties(veltrio_pch_${kind} PROPERTIES AUTOMOC OFF)
  if(kind STREQUAL "core")
    target_link_libraries(veltrio_pch_${kind} PRIVATE veltrio_config Qt6::Core)
    target_precompile_headers(veltrio_pch_${kind} PRIVATE ${veltrio_pch_core})
  elseif(kind STREQUAL "widgets")
    target_link_libraries(veltrio_pch_${kind} PRIVATE veltrio_config Qt6::Widgets)
    target_precompile_headers(veltrio_pch_${kind} PRIVATE ${veltrio_pch_widgets})
  elseif(kind STREQUAL "gtest")
    target_link_libraries(veltrio_pch_${kind} PRIVATE veltrio_config Qt6::Core GTest::gtest)
    target_precompile_headers(veltrio_pch_${kind} PRIVATE ${veltrio_pch_core} <gtest/gtest.h>)
  else()
    message(FATAL_ERROR "no precompiled headers of the kind ${kind}")
  endif()
endfunction()

function(veltrio_precompiled target kind)
  veltrio_pch_base(${kind})
  target_precompile_headers(${target} REUSE_FROM veltrio_pch_${kind})
  veltrio_moc_only_when_needed(${target})
  # Each source includes its own moc file, so the file AUTOMOC collects them in stays empty;
  # it is still compiled, and loading the precompiled headers for it costs a second or more.
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# A target without Q_OBJECT, Q_GADGET or Q_NAMESPACE in its sources gets no moc step: its
# empty moc file would still be compiled, and loading the precompiled headers costs seconds.
function(veltrio_moc_only_when_needed target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source ${sources})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${source_dir}/${source})
    endif()
    if(source MATCHES "\\.(h|cpp)$" AND EXISTS ${source})
      file(STRINGS ${source} meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(meta)
        return()
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()
