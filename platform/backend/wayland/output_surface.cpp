// Each output: what the compositor says of it, its layer surface, and its two buffers, filled
// from the room's surface as presents come and committed as the output's frames allow.
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/backend/app_ids.h"
#include "platform/backend/wayland/layer_shell_protocol.h"
#include "platform/backend/wayland/rects.h"
#include "platform/backend/wayland/wayland_backend_impl.h"
#include "xdg-output-client.h"

namespace waylandbackend {
namespace {

Output &OutputOf(void *data) {
  return *static_cast<Output *>(data);
}

void OutputGeometry(void *data, wl_output *, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                    const char *, const char *, int32_t transform) {
  Output &o = OutputOf(data);
  o.geometryX = x;
  o.geometryY = y;
  o.transform = transform;
}

void OutputMode(void *data, wl_output *, uint32_t flags, int32_t width, int32_t height, int32_t) {
  if (!(flags & WL_OUTPUT_MODE_CURRENT))
    return;
  Output &o = OutputOf(data);
  o.modeWidth = width;
  o.modeHeight = height;
}

void OutputDoneEvent(void *data, wl_output *) {
  Output &o = OutputOf(data);
  o.owner->outputDone(o);
}

void OutputScale(void *data, wl_output *, int32_t factor) {
  OutputOf(data).scale = std::max(1, factor);
}

void XdgPosition(void *data, zxdg_output_v1 *, int32_t x, int32_t y) {
  Output &o = OutputOf(data);
  o.hasLogical = true;
  o.logicalX = x;
  o.logicalY = y;
}

void XdgSize(void *data, zxdg_output_v1 *, int32_t width, int32_t height) {
  Output &o = OutputOf(data);
  o.hasLogical = true;
  o.logicalWidth = width;
  o.logicalHeight = height;
}

// From version 3 on, xdg-output's changes end with wl_output's done; before, with this.
void XdgDone(void *data, zxdg_output_v1 *xdgOutput) {
  Output &o = OutputOf(data);
  if (zxdg_output_v1_get_version(xdgOutput) < 3 && o.announced)
    o.owner->outputDone(o);
}

void XdgName(void *data, zxdg_output_v1 *, const char *name) {
  OutputOf(data).name = name ? name : "";
}

void XdgDescription(void *, zxdg_output_v1 *, const char *) {}

void LayerConfigure(void *data, zwlr_layer_surface_v1 *, uint32_t serial, uint32_t width,
                    uint32_t height) {
  Output &o = OutputOf(data);
  o.owner->configured(o, serial, width, height);
}

void LayerClosed(void *data, zwlr_layer_surface_v1 *) {
  Output &o = OutputOf(data);
  o.owner->surfaceClosed(o);
}

void FrameDone(void *data, wl_callback *callback, uint32_t) {
  Output &o = OutputOf(data);
  wl_callback_destroy(callback);
  if (o.frame == callback)
    o.frame = nullptr;
  o.owner->frameDone(o);
}

} // namespace

OutputPlace Output::place() const {
  if (hasLogical)
    return OutputPlace{logicalX, logicalY, logicalWidth, logicalHeight, scale};
  // Without xdg-output: the mode, turned as the output is, at the output's scale.
  const bool turned = transform % 2 == 1; // 90 and 270 degrees, flipped or not
  const int width = turned ? modeHeight : modeWidth;
  const int height = turned ? modeWidth : modeHeight;
  return OutputPlace{geometryX, geometryY, width / std::max(scale, 1), height / std::max(scale, 1),
                     scale};
}

void WaylandBackend::bindOutput(uint32_t name, uint32_t version) {
  auto output = std::make_unique<Output>();
  output->owner = this;
  output->globalName = name;
  output->output = static_cast<wl_output *>(
      wl_registry_bind(registry_, name, &wl_output_interface, std::min<uint32_t>(version, 3)));
  // The events of version 3; those of later versions stay null.
  static const wl_output_listener listener = [] {
    wl_output_listener l{};
    l.geometry = OutputGeometry;
    l.mode = OutputMode;
    l.done = OutputDoneEvent;
    l.scale = OutputScale;
    return l;
  }();
  wl_output_add_listener(output->output, &listener, output.get());
  outputs_.push_back(std::move(output));
  watchXdgOutput(*outputs_.back());
}

void WaylandBackend::watchXdgOutput(Output &output) {
  if (!xdgOutputManager_ || output.xdgOutput)
    return;
  output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(xdgOutputManager_, output.output);
  static const zxdg_output_v1_listener listener = {
      .logical_position = XdgPosition,
      .logical_size = XdgSize,
      .done = XdgDone,
      .name = XdgName,
      .description = XdgDescription,
  };
  zxdg_output_v1_add_listener(output.xdgOutput, &listener, &output);
}

void WaylandBackend::outputDone(Output &output) {
  output.announced = true;
  // A new scale takes new buffers; the surface's logical size is the compositor's to change.
  if (output.configured && std::max(1, output.scale) != output.bufferScale)
    makeBuffers(output);
  layOutRoom();
  if (shown_)
    cover(output);
}

void WaylandBackend::cover(Output &output) {
  if (output.surface || output.closed || !output.announced)
    return;
  output.surface = wl_compositor_create_surface(compositor_);
  output.layer = zwlr_layer_shell_v1_get_layer_surface(
      layerShell_, output.surface, output.output,
      background_ ? ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND : ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
      backend::kSaverApplicationId);
  static const zwlr_layer_surface_v1_listener listener = {
      .configure = LayerConfigure,
      .closed = LayerClosed,
  };
  zwlr_layer_surface_v1_add_listener(output.layer, &listener, &output);
  zwlr_layer_surface_v1_set_anchor(
      output.layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                        ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  zwlr_layer_surface_v1_set_size(output.layer, 0, 0);
  zwlr_layer_surface_v1_set_exclusive_zone(output.layer, -1); // over panels, not beside them
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      output.layer, background_ ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE
                                : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
  wl_surface_commit(output.surface); // the first commit, with no buffer, asks for a configure
}

void WaylandBackend::uncover(Output &output) {
  if (input_.pointerSurface && input_.pointerSurface == output.surface)
    input_.pointerSurface = nullptr;
  if (output.frame)
    wl_callback_destroy(output.frame);
  output.frame = nullptr;
  if (output.layer)
    zwlr_layer_surface_v1_destroy(output.layer);
  output.layer = nullptr;
  if (output.surface)
    wl_surface_destroy(output.surface);
  output.surface = nullptr;
  output.buffers[0].reset();
  output.buffers[1].reset();
  output.configured = false;
  output.pacing = FramePacing();
}

void WaylandBackend::configured(Output &output, uint32_t serial, uint32_t width, uint32_t height) {
  zwlr_layer_surface_v1_ack_configure(output.layer, serial);
  const int w = int(width), h = int(height);
  if (output.configured && w == output.surfaceWidth && h == output.surfaceHeight &&
      std::max(1, output.scale) == output.bufferScale) {
    // Nothing changed; a commit acknowledges it.
    if (!output.frame && !output.pacing.deferred())
      wl_surface_commit(output.surface);
    return;
  }
  output.configured = w > 0 && h > 0;
  output.surfaceWidth = w;
  output.surfaceHeight = h;
  makeBuffers(output);
}

// Buffers of the surface's size at the output's scale, filled from the room at once.
void WaylandBackend::makeBuffers(Output &output) {
  const int scale = std::max(1, output.scale);
  const int w = output.surfaceWidth * scale, h = output.surfaceHeight * scale;
  for (int i = 0; i < 2; ++i) {
    output.buffers[i] = ShmBuffer::Create(shm_, w, h);
    if (output.buffers[i])
      output.buffers[i]->onRelease = [this, &output, i] {
        output.pacing.released(i);
        refresh(output);
      };
  }
  output.bufferScale = scale;
  wl_surface_set_buffer_scale(output.surface, scale);
  // The new buffers go up at once, whatever frame the old ones were waiting for.
  if (output.frame)
    wl_callback_destroy(output.frame);
  output.frame = nullptr;
  output.pacing.reset(w, h);
  refresh(output);
}

void WaylandBackend::surfaceClosed(Output &output) {
  // The compositor has taken it away (its output going, say): it is not made again.
  uncover(output);
  output.closed = true;
}

void WaylandBackend::frameDone(Output &output) {
  output.pacing.frameDone();
  refresh(output);
}

// Brings a free buffer up to date with what was presented, and commits it when the output
// may take a frame; nothing waits (see FramePacing), and this runs again at every release and
// frame.
void WaylandBackend::refresh(Output &output) {
  if (!output.configured || lost_ || !output.buffers[0] || !output.buffers[1])
    return;
  const FramePacing::Step step = output.pacing.next();
  if (step.fill >= 0) {
    ShmBuffer &buffer = *output.buffers[step.fill];
    // The area in the room, where the room's surface has it.
    const RECT inRoom = Offset(step.fillArea, output.part.left, output.part.top);
    const RECT from = Intersect(inRoom, RECT{0, 0, view_.width, view_.height});
    if (!IsEmpty(from) && view_.pixels) {
      for (int y = from.top; y < from.bottom; ++y) {
        const int row = y - output.part.top;
        const int column = from.left - output.part.left;
        if (row < 0 || row >= buffer.height() || column >= buffer.width())
          continue;
        const int count = std::min<int>(from.right - from.left, buffer.width() - column);
        std::memcpy(buffer.pixels() + size_t(row) * size_t(buffer.width()) + size_t(column),
                    view_.pixels + size_t(y) * size_t(view_.width) + size_t(from.left),
                    size_t(count) * sizeof(uint32_t));
      }
    }
  }
  if (step.commit >= 0)
    commit(output, step.commit, step.commitDamage);
}

void WaylandBackend::commit(Output &output, int index, const RECT &d) {
  wl_surface_attach(output.surface, output.buffers[index]->buffer(), 0, 0);
  if (wl_surface_get_version(output.surface) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION)
    wl_surface_damage_buffer(output.surface, d.left, d.top, d.right - d.left, d.bottom - d.top);
  else
    wl_surface_damage(output.surface, 0, 0, INT32_MAX, INT32_MAX);
  output.frame = wl_surface_frame(output.surface);
  static const wl_callback_listener listener = [] {
    wl_callback_listener l{};
    l.done = FrameDone;
    return l;
  }();
  wl_callback_add_listener(output.frame, &listener, &output);
  wl_surface_commit(output.surface);
}

} // namespace waylandbackend
