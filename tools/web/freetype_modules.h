/* The FreeType modules the browser build needs: TrueType outlines drawn anti-aliased. Copied
   over FreeType's own config/ftmodule.h by tools/web/build_deps.sh; the rest stays unlinked. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
