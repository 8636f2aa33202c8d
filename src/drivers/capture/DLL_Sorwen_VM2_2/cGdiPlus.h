#pragma once
// The picture class of the component: turns an image file into a picture and writes a picture to
// a file in the format that the file's extension names, with a quality for JPEG. Qt's image
// reader and writer do the work; failures are reported with the picture library's status numbers.
#include <QImage>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sorwen {

class cGdiPlus {
 public:
  cGdiPlus();

  // The picture of the file, or none after five failed attempts (with the final message).
  std::optional<QImage> FilenameToIPicture(const std::string& sFilename);
  // Writes `pic` to the file: -1 on success, 0 otherwise. JPEG takes `lQuality`.
  int PictureBoxToFile(const QImage& pic, const std::string& sFilename, int lQuality = 0);
  static std::string GdiErrorString(int lError);

  // Raised on every failed step with its status and text.
  std::function<void(int lGdiError, const std::string& sErrorDesc)> Error;

  // The encoder table: the writable formats in their order, and every pattern ("*.JPG") claimed,
  // keys in capitals.
  const std::vector<std::string>& encoders() const { return encoders_; }
  // The index of the encoder for a pattern, -1 when none claims it.
  int encoder_voor(const std::string& patroon) const;

 private:
  void fout(int status);
  std::vector<std::string> encoders_;
  std::map<std::string, int> extensies_;
};

}  // namespace sorwen
