/*
 * Runs a film file through a GStreamer pipeline that converts each frame to 32-bit pixels, and
 * collects the frames as images. Samples are pulled from the appsink in a loop that ends at the
 * end of the stream, on an error or at a deadline; the frames gathered by then are returned.
 */
#include "sim/film/film_lezen.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>

namespace sim {

std::vector<QImage> film_lezen(const std::string& pad) {
  static std::once_flag eenmaal;
  // GStreamer must be initialised before its other calls; call_once keeps this right when several
  // tests or threads read films.
  std::call_once(eenmaal, [] { gst_init(nullptr, nullptr); });
  std::vector<QImage> beelden;
  GError* e = nullptr;
  GstElement* pijp = gst_parse_launch(
      "filesrc name=bron ! decodebin ! videoconvert ! video/x-raw,format=BGRx ! appsink name=uit sync=false", &e);
  // gst_parse_launch can set an error and still return a pipeline, so both need releasing.
  if (e) {
    g_error_free(e);
    if (pijp) gst_object_unref(pijp);
    return beelden;
  }
  GstElement* bron = gst_bin_get_by_name(GST_BIN(pijp), "bron");
  g_object_set(bron, "location", pad.c_str(), nullptr);
  gst_object_unref(bron);
  auto* uit = GST_APP_SINK(gst_bin_get_by_name(GST_BIN(pijp), "uit"));
  gst_element_set_state(pijp, GST_STATE_PLAYING);
  const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < einde) {
    GstSample* m = gst_app_sink_try_pull_sample(uit, GST_SECOND);
    if (!m) {
      // No sample means the end, an error or just a second without a frame; only the last goes on
      // waiting, until the deadline.
      if (gst_app_sink_is_eos(uit)) break;
      GstBus* bus = gst_element_get_bus(pijp);
      GstMessage* fout = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
      gst_object_unref(bus);
      if (fout) {
        gst_message_unref(fout);
        break;
      }
      continue;
    }
    GstVideoInfo info;
    GstMapInfo kaart;
    GstBuffer* b = gst_sample_get_buffer(m);
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(m)) && gst_buffer_map(b, &kaart, GST_MAP_READ)) {
      // The QImage only borrows the mapped memory, so copy() must come before the unmap. The
      // stride is passed because rows may be padded.
      beelden.push_back(QImage(kaart.data, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                               int(GST_VIDEO_INFO_PLANE_STRIDE(&info, 0)), QImage::Format_RGB32)
                            .copy());
      gst_buffer_unmap(b, &kaart);
    }
    gst_sample_unref(m);
  }
  // A pipeline must be in the NULL state before its last reference is dropped.
  gst_element_set_state(pijp, GST_STATE_NULL);
  gst_object_unref(uit);
  gst_object_unref(pijp);
  return beelden;
}

std::string bytes_lezen(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace sim
