# cmake -DOUT=build-web -DPAGE=src/platform/web/page -DICONS=assets/icons -P StampPage.cmake
# Puts the page beside the program and writes its service worker: the
# version is a digest of every file it keeps, so any change makes a new one.
set(FILES index.html quiz-page.js manifest.webmanifest quiz.js quiz.wasm quiz.data
          icons/icon-192.png icons/icon-512.png icons/icon.svg)
file(COPY ${PAGE}/index.html ${PAGE}/quiz-page.js ${PAGE}/manifest.webmanifest DESTINATION ${OUT})
file(MAKE_DIRECTORY ${OUT}/icons)
foreach(size 192 512)
  configure_file(${ICONS}/org.picturequiz.PictureQuiz-${size}.png ${OUT}/icons/icon-${size}.png COPYONLY)
endforeach()
configure_file(${ICONS}/org.picturequiz.PictureQuiz.svg ${OUT}/icons/icon.svg COPYONLY)
set(digests "")
set(list "")
foreach(f ${FILES})
  file(SHA256 ${OUT}/${f} d)
  string(APPEND digests "${f} ${d}\n")
  string(APPEND list "'${f}', ")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 VERSION)
string(REGEX REPLACE ", $" "" FILES "${list}")
configure_file(${PAGE}/sw.js ${OUT}/sw.js @ONLY)
