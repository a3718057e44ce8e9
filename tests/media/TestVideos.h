#pragma once
// Small videos made for a test with the ffmpeg program: a moving test
// pattern, optionally a tone, at an exact length.
#include <cstdlib>
#include <string>

inline bool MakeTestVideo(const std::string& path, double seconds, int fps, int width, int height, bool sound) {
  std::string len = std::to_string(seconds);
  std::string cmd = "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=size=" + std::to_string(width) + "x" +
                    std::to_string(height) + ":rate=" + std::to_string(fps) + ":duration=" + len;
  if (sound) cmd += " -f lavfi -i sine=frequency=440:duration=" + len;
  cmd += " -c:v libx264 -preset ultrafast -pix_fmt yuv420p";
  if (sound) cmd += " -c:a aac -shortest";
  cmd += " '" + path + "'";
  return std::system(cmd.c_str()) == 0;
}
