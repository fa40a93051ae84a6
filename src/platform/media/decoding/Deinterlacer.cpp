#include "platform/media/decoding/Deinterlacer.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include <string>

namespace AV {

std::unique_ptr<Deinterlacer> Deinterlacer::Create(const AVFrame& model)
{
    auto self = std::make_unique<Deinterlacer>();
    self->_graph->nb_threads = 2;
    const auto add = [&](AVFilterContext*& filter, const char* name, const std::string& arguments) {
        return avfilter_graph_create_filter(&filter, avfilter_get_by_name(name), name,
                                            arguments.empty() ? nullptr : arguments.c_str(), nullptr,
                                            self->_graph.get())
               >= 0;
    };
    const std::string shape = "time_base=1/1:width=" + std::to_string(model.width)
                              + ":height=" + std::to_string(model.height) + ":pix_fmt=" + std::to_string(model.format);

    AVFilterContext* filter = nullptr;
    const bool isBuilt = add(self->_input, "buffer", shape) && add(filter, "bwdif", "mode=send_frame:deint=interlaced")
                         && add(self->_output, "buffersink", "") && avfilter_link(self->_input, 0, filter, 0) >= 0
                         && avfilter_link(filter, 0, self->_output, 0) >= 0
                         && avfilter_graph_config(self->_graph.get(), nullptr) >= 0;
    return isBuilt ? std::move(self) : nullptr;
}

FramePtr Deinterlacer::Filter(FramePtr frame)
{
    // The filter trusts that every frame has the shape it was set up for.
    const AVFilterLink& link = *_input->outputs[0];
    if (frame && (frame->width != link.w || frame->height != link.h || frame->format != link.format))
        return frame;

    FramePtr picture(av_frame_alloc());
    const bool isEnd = !frame;
    if ((av_buffersrc_add_frame(_input, frame.get()) < 0 && !isEnd)
        || av_buffersink_get_frame(_output, picture.get()) < 0)
        return nullptr;
    picture->pts /= 2; // The filter counts in fields.
    return picture;
}

} // namespace AV
